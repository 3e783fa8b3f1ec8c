/*
 * Shows a plain-text hint label stretched across the left of the status bar and a sunken clock
 * label fixed on the right, which a timer owned by the bar refreshes once a second.
 */
#include "app/frame/statusline.h"

#include <QLabel>
#include <QTime>

namespace app {

StatusLine::StatusLine(QWidget* parent)
    : QStatusBar(parent), hint_(new QLabel(this)), clock_(new QLabel(this)) {
    setObjectName(QStringLiteral("StatusLine"));
    hint_->setObjectName(QStringLiteral("StatusHint"));
    clock_->setObjectName(QStringLiteral("StatusClock"));
    hint_->setTextFormat(Qt::PlainText);
    clock_->setTextFormat(Qt::PlainText);
    clock_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clock_->setAlignment(Qt::AlignCenter);
    // The clock is never narrower than a full "00:00:00" plus a 16-pixel margin, so the time never
    // has to squeeze.
    clock_->setMinimumWidth(clock_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) +
                            16);
    addWidget(hint_, 1);
    addPermanentWidget(clock_);
    // Called once here so the clock shows the time at once, not only at the first timeout a second
    // later.
    tick();
    connect(&clockTimer_, &QTimer::timeout, this, &StatusLine::tick);
    clockTimer_.start(1000);
}

void StatusLine::showHint(const QString& text) {
    hint_->setText(text);
}

QString StatusLine::hint() const {
    return hint_->text();
}

QString StatusLine::clockText() const {
    return clock_->text();
}

void StatusLine::tick() {
    clock_->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

} // namespace app
