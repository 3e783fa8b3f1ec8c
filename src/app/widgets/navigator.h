#pragma once

#include <QWidget>

#include <array>

class QToolButton;

namespace store {
class View;
}

namespace app {

// The navigator of a table panel: move through the records, insert, delete,
// post and cancel. Each panel shows the buttons its rules allow; the
// navigator only tells which one was pressed and follows the state it is
// given (post and cancel only while a record is edited, moving only where
// there is somewhere to go).
class Navigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel };
    Q_ENUM(Button)
    static constexpr int buttonCount = Cancel + 1;
    using Buttons = QList<Button>;
    static const Buttons allButtons;
    static const Buttons editButtons; // Insert, Delete, Post, Cancel

    // The names are the objectNames of the buttons: prefix + "First" etc.
    explicit Navigator(const QString& prefix, QWidget* parent = nullptr);

    // "Erster Datensatz", "Datensatz einfügen"...: accessible name and tooltip.
    static QString caption(Button button);

    void setButtonsShown(const Buttons& shown);
    // The keys of the shown buttons while the focus is inside scope: Einfg
    // inserts, Strg+Entf deletes, Strg+Enter posts, Esc cancels. The buttons
    // themselves take no focus.
    void setKeyScope(QWidget* scope);
    static QString keyText(Button button); // "Einfg", "" for none
    QToolButton* button(Button button) const { return buttons_[button]; }

    // Enables the buttons as a view in this state allows.
    struct State {
        bool editing = false; // edit or insert
        bool empty = true;
        bool atFirst = true;
        bool atLast = true;
        bool enabled = true; // the panel as a whole
    };
    static State stateOf(const store::View& view);
    void setState(const State& state);
    const State& state() const { return state_; }

Q_SIGNALS:
    void triggered(app::Navigator::Button button);

private:
    std::array<QToolButton*, buttonCount> buttons_{};
    State state_;
};

} // namespace app
