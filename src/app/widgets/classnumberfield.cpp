/*
 * Builds a caption, a short class-number edit, a read-only name edit and a pop-up list, and
 * decides when a typed or picked number counts as chosen. Typing sets modified_ and emits typed;
 * leaving the edit after a change, an enabled apply key, or picking a list line clears modified_
 * and emits choiceApplied with the edit's text. The list is a top-level pop-up that this widget
 * deletes itself. One event filter on both the edit and the list carries the double-click, Escape,
 * key and focus handling.
 */
#include "app/widgets/classnumberfield.h"

#include "app/widgets/hint.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace app {

ClassNumberField::ClassNumberField(const Names& names, QWidget* parent)
    : QWidget(parent), label_(new QLabel(names.caption)), field_(new QLineEdit),
      name_(new QLineEdit), list_(new QListWidget) {
    setObjectName(names.field + QStringLiteral("Panel"));
    field_->setObjectName(names.field);
    field_->setMaxLength(3);
    field_->setAlignment(Qt::AlignRight);
    // Room for four wide characters plus frame padding, enough for the default limit of three
    // characters.
    field_->setMaximumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
    setHint(field_, names.hint);
    label_->setBuddy(field_);
    name_->setObjectName(names.nameField);
    name_->setReadOnly(true);
    name_->setFocusPolicy(Qt::NoFocus);
    name_->setAccessibleName(QStringLiteral("Klassen-Name"));
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);

    // The list opens beside the field as a pop-up of its own: it takes the
    // focus and goes away as soon as it loses it. A window of its own from
    // the start: made a child first, it would break the field's tab chain.
    list_->setObjectName(names.list);
    list_->setWindowFlags(Qt::Popup);
    list_->setAccessibleName(QStringLiteral("Auswahlliste"));
    // EnterAsTab leaves Enter alone in the list, so itemActivated can pick the current line.
    list_->setProperty("enterPassesThrough", true);
    setHint(list_, names.listHint);
    list_->hide();
    list_->installEventFilter(this);
    // Click and activation both pick; pick ignores a null item.
    connect(list_, &QListWidget::itemClicked, this, &ClassNumberField::pick);
    connect(list_, &QListWidget::itemActivated, this, &ClassNumberField::pick);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(field_);
    layout->addWidget(name_, 1);

    connect(field_, &QLineEdit::textEdited, this, &ClassNumberField::edited);
    field_->installEventFilter(this);
    // Focus given to the panel lands in the number edit.
    setFocusProxy(field_);
}

ClassNumberField::~ClassNumberField() {
    // The list is a window of its own, not a child, so parent ownership would not delete it.
    delete list_;
}

void ClassNumberField::setLettersAllowed(bool allowed) {
    lettersAllowed_ = allowed;
    if (allowed)
        field_->setValidator(nullptr);
    else
        field_->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), field_));
}

void ClassNumberField::setMaxLength(int length) {
    // Zero or a negative length means no limit: 32767 is QLineEdit's default maximum.
    field_->setMaxLength(length > 0 ? length : 32767);
}

QString ClassNumberField::text() const {
    return field_->text();
}

void ClassNumberField::setText(const QString& text) {
    field_->setText(text);
    // A text set from code is not a change, so the next focus loss does not apply it.
    modified_ = false;
}

void ClassNumberField::setClassName(const QString& name) {
    name_->setText(name);
    name_->setCursorPosition(0);
}

QString ClassNumberField::className() const {
    return name_->text();
}

void ClassNumberField::selectAll() {
    field_->setFocus();
    field_->selectAll();
}

void ClassNumberField::setListLines(const QStringList& lines) {
    list_->clear();
    list_->addItems(lines);
}

void ClassNumberField::showList() {
    const int rows = std::min(list_->count(), 16);
    // Up to 16 rows, at least one even when empty, plus frame. E.g. 20 lines of 18 px, frame 1:
    // 16*18 + 2 + 2 = 292.
    const int height = std::max(1, rows) * list_->sizeHintForRow(0) + 2 * list_->frameWidth() + 2;
    list_->resize(std::max(name_->width(), 180), height);
    // Placed 2 px right of the edit, in screen coordinates because the list is its own window.
    list_->move(field_->mapToGlobal(QPoint(field_->width() + 2, 0)));
    list_->show();
    // PopupFocusReason is the reason the focus-out check in eventFilter skips, so opening the list
    // does not apply the typed text.
    list_->setFocus(Qt::PopupFocusReason);
    // The first line is preselected so Enter picks at once.
    if (list_->count() > 0 && !list_->currentItem())
        list_->setCurrentRow(0);
}

bool ClassNumberField::isListShown() const {
    return list_->isVisible();
}

void ClassNumberField::edited(const QString& text) {
    // Only when letters are allowed; the cursor is put back because setText moves it to the end.
    if (lettersAllowed_ && text != text.toUpper()) {
        const int cursor = field_->cursorPosition();
        field_->setText(text.toUpper());
        field_->setCursorPosition(cursor);
    }
    modified_ = true;
    Q_EMIT typed();
}

void ClassNumberField::pick(QListWidgetItem* item) {
    if (!item)
        return;
    list_->hide();
    // Only the part before the first tab, trimmed: "12\tName" gives "12".
    field_->setText(item->text().section(QLatin1Char('\t'), 0, 0).trimmed());
    field_->setFocus();
    apply();
}

// The choice counts as applied before it is: a message box or the class
// selection that it opens takes the focus from the field, which must not
// apply the same choice a second time.
void ClassNumberField::apply() {
    modified_ = false;
    Q_EMIT choiceApplied(field_->text());
}

void ClassNumberField::applyIfModified() {
    if (modified_)
        apply();
}

bool ClassNumberField::eventFilter(QObject* watched, QEvent* event) {
    // Escape closes the list without picking; the edit keeps its text.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        list_->hide();
        field_->setFocus();
        return true;
    }
    if (watched == field_) {
        // Swallowed, so the edit does not also select a word.
        if (event->type() == QEvent::MouseButtonDblClick) {
            showList();
            return true;
        }
        // Tab and Enter count only after a change; otherwise they pass through untouched.
        if (event->type() == QEvent::KeyPress && modified_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
            if ((tab && applyKeys_.tab) || (enter && applyKeys_.enter)) {
                apply();
                // Enter is always swallowed; Tab is swallowed only when tabMovesOn is false, else
                // it goes on to move the focus after the choice.
                return enter || !applyKeys_.tabMovesOn;
            }
        }
        // Opening the list takes the focus without leaving the field.
        if (event->type() == QEvent::FocusOut && modified_ &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            apply();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app
