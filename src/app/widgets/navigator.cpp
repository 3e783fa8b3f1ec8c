/*
 * Builds one tool button per Button value from a table of names, captions and glyphs that is
 * indexed by the enum, and reports each press as triggered. Owners pick the visible buttons with
 * setButtonsShown and bind keys inside a scope widget with setKeyScope. They pass a State to
 * setState, which enables each button from it; stateOf builds that State from a store::View, or
 * the caller builds it by hand. Each shortcut checks its target button first, so a hidden or
 * disabled button's key does nothing.
 */
#include "app/widgets/navigator.h"

#include "store/view.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>

namespace app {

namespace {

// The entries must follow the Button enum order, since the table is indexed by the enum value.
// name completes the objectName, caption is the tooltip and accessible name, and glyph is the
// button text.
struct ButtonInfo {
    const char* name;
    const char* caption;
    const char* glyph;
};

// Glyphs every font on the machines we run on carries; they scale with the
// font where icons of a theme might be missing.
constexpr ButtonInfo buttonInfo[Navigator::buttonCount] = {
    {"First", "Erster Datensatz", "|◀"},   {"Prior", "Vorheriger Datensatz", "◀"},
    {"Next", "Nächster Datensatz", "▶"},   {"Last", "Letzter Datensatz", "▶|"},
    {"Insert", "Datensatz einfügen", "+"}, {"Delete", "Datensatz löschen", "−"},
    {"Post", "Datensatz übernehmen", "✔"}, {"Cancel", "Änderungen verwerfen", "✘"},
};

} // namespace

// Listed in enum order, as setButtonsShown and the button array use it.
const Navigator::Buttons Navigator::allButtons = {First,  Prior,  Next, Last,
                                                  Insert, Delete, Post, Cancel};
const Navigator::Buttons Navigator::editButtons = {Insert, Delete, Post, Cancel};

Navigator::Navigator(const QString& prefix, QWidget* parent) : QWidget(parent) {
    setObjectName(prefix);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < buttonCount; ++i) {
        auto* button = new QToolButton;
        const ButtonInfo& info = buttonInfo[i];
        button->setObjectName(prefix + QLatin1String(info.name));
        button->setText(QString::fromUtf8(info.glyph));
        button->setToolTip(caption(Button(i)));
        const QString key = keyText(Button(i));
        // A button with a key shows it in its status tip, as in "Datensatz einfügen (Einfg)"; a
        // button without one shows only the caption.
        button->setStatusTip(key.isEmpty() ? caption(Button(i))
                                           : caption(Button(i)) + QStringLiteral(" (") + key +
                                                 QLatin1Char(')'));
        button->setAccessibleName(caption(Button(i)));
        button->setAutoRaise(true);
        // The keyboard reaches these commands through the panel's own keys
        // and menus; the buttons would only lengthen the tab chain.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(26);
        // i is captured by value, so each button reports its own enum value.
        connect(button, &QToolButton::clicked, this, [this, i] { Q_EMIT triggered(Button(i)); });
        layout->addWidget(button);
        buttons_[i] = button;
    }
    layout->addStretch(1);
    // The default State enables only Insert: it is not editing, it is empty, and it stands at both
    // the first and the last row.
    setState(state_);
}

QString Navigator::caption(Button button) {
    // There is no range check; button must be a valid enum value.
    return QString::fromUtf8(buttonInfo[button].caption);
}

QString Navigator::keyText(Button button) {
    switch (button) {
    case Insert:
        return QStringLiteral("Einfg");
    case Delete:
        return QStringLiteral("Strg+Entf");
    case Post:
        return QStringLiteral("Strg+Enter");
    case Cancel:
        return QStringLiteral("Esc");
    default:
        return {};
    }
}

void Navigator::setKeyScope(QWidget* scope) {
    const QList<std::pair<Button, QList<QKeySequence>>> keys = {
        {Insert, {QKeySequence(Qt::Key_Insert)}},
        {Delete, {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {Post, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {Cancel, {QKeySequence(Qt::Key_Escape)}},
    };
    for (const auto& [button, sequences] : keys)
        for (const QKeySequence& sequence : sequences) {
            auto* shortcut = new QShortcut(sequence, scope);
            // The keys work while the focus is in scope or in any of its children.
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, button] {
                QToolButton* target = buttons_[button];
                // The key for a hidden or disabled button is ignored.
                if (!target->isHidden() && target->isEnabled())
                    Q_EMIT triggered(button);
            });
        }
}

void Navigator::setButtonsShown(const Buttons& shown) {
    for (int i = 0; i < buttonCount; ++i)
        buttons_[i]->setVisible(shown.contains(Button(i)));
}

Navigator::State Navigator::stateOf(const store::View& view) {
    State state;
    state.enabled = view.isOpen();
    state.editing = view.isEditing();
    const int count = view.count();
    state.empty = count == 0;
    const int position = view.position();
    state.atFirst = position <= 0;
    // A position of -1 counts as both first and last. With a count of 3, position 2 is last and
    // position 1 is neither.
    state.atLast = position < 0 || position >= count - 1;
    return state;
}

void Navigator::setState(const State& state) {
    state_ = state;
    const bool on = state.enabled;
    // Moving and deleting need a record that is not being edited.
    const bool browsing = on && !state.editing;
    buttons_[First]->setEnabled(browsing && !state.atFirst);
    buttons_[Prior]->setEnabled(browsing && !state.atFirst);
    buttons_[Next]->setEnabled(browsing && !state.atLast);
    buttons_[Last]->setEnabled(browsing && !state.atLast);
    // Inserting posts a record being edited first, as moving does: Einfg
    // right after typing a record starts the next one.
    buttons_[Insert]->setEnabled(on);
    // Delete also needs at least one record.
    buttons_[Delete]->setEnabled(browsing && !state.empty);
    buttons_[Post]->setEnabled(on && state.editing);
    buttons_[Cancel]->setEnabled(on && state.editing);
}

} // namespace app
