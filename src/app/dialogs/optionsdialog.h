#pragma once

#include "entry/optionspresenter.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace app {

// The options dialog: four pages that show entry::OptionsPresenter and
// forward every click and keystroke to it.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(entry::OptionsPresenter& presenter, QWidget* parent = nullptr);

    // Loads the options and brings a page to the front (without one, the
    // page shown last).
    void prepare(const QString& fontSizes, std::optional<entry::OptionsPage> page = {});
    // prepare(), the reports of missing graphics, and the dialog modally.
    int showOptions(const QString& fontSizes, std::optional<entry::OptionsPage> page = {});

    QTabWidget* pages() const { return pages_; }

protected:
    // Enter moves to the next control, even from a button (Space presses).
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildClubPage();
    QWidget* buildDataPage();
    QWidget* buildListPage();
    QWidget* buildHtmlPage();
    QFormLayout* buildWebSiteRows();
    QCheckBox* flagBox(const QString& field, const QString& caption,
                       const QString& hint = QString());
    QRadioButton* choiceButton(const QString& field, int value, const QString& caption);
    QSpinBox* spinBox(const QString& name, int min, int max);
    QLineEdit* graphicRow(QGridLayout* grid, int row, const QString& name, const QString& text,
                          const QString& description, bool (entry::OptionsPresenter::*choose)());
    // A caption set as the buddy of its control.
    QLabel* caption(const QString& text, QWidget* control);
    void enableBy(const QString& name, std::initializer_list<QWidget*> widgets);
    void showState();
    void showPreview();

    entry::OptionsPresenter& presenter_;
    QTabWidget* pages_;
    QHash<QString, QCheckBox*> flags_;
    QHash<QString, QLineEdit*> clubEdits_;
    QLineEdit* webTitle_ = nullptr;
    QLineEdit* webLink_ = nullptr;
    QLineEdit* webAddress_ = nullptr;
    QList<std::pair<QRadioButton*, std::pair<QString, int>>> choices_;
    QRadioButton* standardHead_ = nullptr;
    QRadioButton* extendedHead_ = nullptr;
    QSpinBox* kombiWert_ = nullptr;
    QDoubleSpinBox* stromFaktor_ = nullptr;
    QHash<QString, QSpinBox*> margins_;
    QList<QSpinBox*> fontSizes_;
    QLineEdit* logoFile_ = nullptr;
    QLabel* logoPreview_ = nullptr;
    QLineEdit* footerFile_ = nullptr;
    QComboBox* sprache_ = nullptr;
    // Widgets enabled as the presenter says for a name.
    QList<std::pair<QWidget*, QString>> enabledBy_;
};

} // namespace app
