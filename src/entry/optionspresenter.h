#pragma once

#include "store/graphicnames.h"
#include "store/settings.h"

#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace store {
class Ui;
class View;
} // namespace store

namespace entry {

// The pages of the options dialog, in tab order.
enum class OptionsPage { Veranstalter, Daten, ListenDruck, Html };

// The logic of the options dialog: the options of the open regatta (its
// Regatta record) and the user's defaults for new regattas (the main
// settings file), edited together on four pages.
//
// The dialog works on a copy: load() reads the record and the settings,
// the setters change the copy only, OK writes the record (as a program
// post) and the settings, and Cancel leaves both as they were. Values the
// dialog cannot show (a KombiWert of 9, a margin of 80 mm) are shown within
// their range and written so only when the user presses OK.
//
// Names: a check box is named by its field of the Regatta record, or
// "ImmerYstick" for the one kept only in the settings. isEnabled() also
// knows "Logo" (logo file, its button), "Footer" (footer file, its button)
// and "FontGroesse" (the nine font sizes).
class OptionsPresenter : public QObject {
    Q_OBJECT
public:
    // Posts the regatta record as a routine of the program, so that the
    // group counts as changed; false when a rule refused.
    using RegattaPost = std::function<bool(store::View& regatta)>;
    // Whether a graphic file can be loaded (decoded), for the preview.
    using GraphicCheck = std::function<bool(const QString& file)>;

    OptionsPresenter(store::View& regatta, store::Ui& ui, QString settingsFile,
                     QObject* parent = nullptr);

    void setRegattaPost(RegattaPost post) { post_ = std::move(post); }
    void setGraphicCheck(GraphicCheck check) { graphicCheck_ = std::move(check); }
    void setSettingsFile(const QString& file) { settingsFile_ = file; }

    // The check boxes bound to the record, by page.
    static const QStringList& dataFlags();     // "Land" ... "SegelAnw"
    static const QStringList& htmlRowFields(); // the nine head rows, row 1 first
    // The keys of section "Club", in the order of the page.
    static const QStringList& clubKeys();

    // Reads the record, the settings and the program's HTML font sizes
    // ("FontGroesse"); afterwards every value is within its range.
    void load(const QString& fontSizes);
    // When the dialog shows: checked graphics options whose file is
    // missing or cannot be loaded are reported.
    void reportGraphicProblems();

    OptionsPage page() const { return page_; }
    void setPage(OptionsPage page) { page_ = page; }

    bool flag(const QString& name) const { return flags_.value(name); }
    // Ignored while the box is disabled.
    void setFlag(const QString& name, bool on);
    bool isEnabled(const QString& name) const;

    QString clubText(const QString& key) const { return club_.value(key); }
    void setClubText(const QString& key, const QString& text);

    // The results web site's title, link back and publishing address
    // (settings "HTML", "WebTitel", "WebLink", "WebAdresse").
    const store::WebSiteSettings& webSite() const { return webSite_; }
    void setWebSite(const store::WebSiteSettings& site) { webSite_ = site; }

    int kombiWert() const { return kombiWert_; }
    void setKombiWert(int value);
    // The radio groups "Wind" (1 m/s, 2 Bft, 3 kn), "Bahn" (1 km, 2 sm),
    // "GrafikForm" (1 to 3) and "NamenStrukt" (1 to 3).
    int choice(const QString& field) const { return choices_.value(field); }
    void setChoice(const QString& field, int value);
    // "TopMargin" and "BottomMargin", 0 to 60 mm.
    double margin(const QString& field) const { return margins_.value(field); }
    void setMargin(const QString& field, double mm);
    QString sprache() const { return sprache_; } // "Deutsch" or "Englisch"
    void setSprache(const QString& sprache);
    // Head row 1 to 9: its font size 1 to 4.
    int fontSize(int row) const;
    void setFontSize(int row, int size);
    QString fontSizes() const { return fontSizes_; }

    // The factor of the current, 0.75 to 1.00; an empty setting means 0.75.
    double stromFaktor() const;
    QString stromFaktorText() const { return stromFaktor_; }
    void setStromFaktor(double factor);

    // The graphics files as shown; empty when none is named.
    QString logoFile() const { return logoFile_; }
    QString footerFile() const { return footerFile_; }
    // "Durchsuchen...": the file dialog and the checks of the chosen file.
    // True when the graphic was taken.
    bool chooseLogo();
    bool chooseFooter();
    // The logo preview: the file to show (empty: hidden) and its size in
    // the chosen shape.
    QString logoPreview() const { return preview_; }
    QSize logoPreviewSize() const;

    // OK: writes the record and the settings; false when the record could
    // not be posted (the user was told) and the dialog stays open.
    bool accept();
    // Cancel: the dialog's copy is thrown away.
    void reject() {}

Q_SIGNALS:
    // A value or an enabled state changed: the dialog shows them anew.
    void changed();
    // After OK: the fields of the Regatta record the user changed. The
    // entries layout, the print tab's choices and the list headings follow
    // the record.
    void applied(const QStringList& changedFields);
    // After OK when the factor of the current changed: the current-factor
    // field of the work form takes it over.
    void currentFactorChanged(const QString& text);

private:
    enum class Graphic { Logo, Footer };

    void loadRecord();
    void loadSettings();
    bool takeGraphic(Graphic graphic, const QString& file);
    bool canLoad(const QString& file) const;
    void updatePreview();
    QList<std::pair<QString, QVariant>> recordValues() const;
    bool writeRecord();
    void writeSettings();

    store::View& regatta_;
    store::Ui& ui_;
    QString settingsFile_;
    RegattaPost post_;
    GraphicCheck graphicCheck_;

    OptionsPage page_ = OptionsPage::Veranstalter;
    QMap<QString, bool> flags_;
    QMap<QString, QString> club_;
    store::WebSiteSettings webSite_;
    int kombiWert_ = 0;
    QMap<QString, int> choices_;
    QMap<QString, double> margins_;
    QString sprache_;
    QString fontSizes_;
    QString loadedFontSizes_;
    // The record's values as the dialog showed them first.
    QList<std::pair<QString, QVariant>> loaded_;
    QString stromFaktor_;
    QString loadedStromFaktor_;
    store::GraphicNames names_;
    QString logoFolder_;
    QString logoFile_;
    QString footerFile_;
    bool footerChosen_ = false;
    QString preview_;
};

} // namespace entry
