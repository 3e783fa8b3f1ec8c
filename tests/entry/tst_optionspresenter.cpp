/*
 * Tests for the options dialog's logic, which edits the regatta record and a settings file and
 * picks graphics from a folder. Each test builds a fresh Options fixture, calls load, changes
 * values through the presenter and then ends with reject or accept. The tests check that reject
 * leaves both the record and the settings file byte for byte as they were. They check that accept
 * writes what was shown, with values kept in range and dependent boxes enabled or disabled.
 * Graphic choice goes through queued file-dialog answers and recorded messages on tables.ui.
 */
#include "entry/optionspresenter.h"
#include "rulesfixture.h"
#include "store/inifile.h"
#include "store/numbers.h"
#include "testfiles.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using entry::OptionsPresenter;
using store::Answer;
using store::Icon;
using store::IniFile;
using store::TableId;

namespace {

// A regatta with its record rules, a settings file and a folder for
// graphics, and the dialog's logic on them.
struct Options {
    // Members are initialised in declaration order, so dir exists before settings takes a path
    // from it, and tables and settings exist before the presenter is built on them.
    RulesFixture tables;
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("vindrella.ini"));
    OptionsPresenter presenter{tables.views.regatta, tables.ui, settings};

    Options() {
        tables.setRegatta(false);
        // Posting the regatta record is handed back to the rules object on whatever view the
        // presenter passes in, so accept writes through the same path as the program.
        presenter.setRegattaPost(
            [this](store::View& r) { return tables.rules.regatta().postByProgram(r); });
        // A file counts as a graphic only when QImage can load it, so the "BM no picture" bytes
        // from graphic() fail this check.
        presenter.setGraphicCheck([](const QString& file) { return !QImage(file).isNull(); });
    }

    // Changes only the named fields of the first regatta row, found by layout index, and writes
    // the row back in one update. The regatta table must hold a row.
    void setRecord(const QVariantMap& fields) {
        store::Table& t = tables.table(TableId::Regatta);
        const store::RowId id = t.rowIds().front();
        store::Row row = t.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(id, row);
    }
    QVariant record(const QString& field) {
        store::Table& t = tables.table(TableId::Regatta);
        return t.row(t.rowIds().front())[t.layout().fieldIndex(field)];
    }
    // Turns every field of the first row into a string, so a whole-record comparison before and
    // after shows any change, including to fields a test did not touch.
    QStringList recordSnapshot() {
        store::Table& t = tables.table(TableId::Regatta);
        QStringList values;
        for (const QVariant& value : t.row(t.rowIds().front()))
            values << value.toString();
        return values;
    }
    // Opens, writes and saves the file for each key. A failed save is reported by QVERIFY, which
    // returns only from this helper.
    void writeSettings(const QString& section, const QString& key, const QString& value) {
        IniFile ini(settings);
        ini.writeString(section, key, value);
        QVERIFY(ini.save());
    }
    // Reads from disk on every call, so the test sees what the presenter saved and not a cached
    // value.
    QString setting(const QString& section, const QString& key) {
        return IniFile(settings).readString(section, key);
    }
    // A small picture in the given format, or bytes no reader understands.
    QString graphic(const QString& name, const char* format = "BMP") {
        const QString file = dir.filePath(name);
        if (format) {
            // A 20 by 10 image is enough to be a valid picture for any of the formats used.
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(Qt::darkBlue);
            image.save(file, format);
        } else {
            // With a null format the file gets bytes that no image reader loads, which the graphic
            // check set in the constructor refuses.
            writeBytes(file, "BM no picture");
        }
        return file;
    }
    // Nine characters of 1, one font size per HTML row. A string shorter than nine shows all sizes
    // as 1, see fontSizesOutOfRangeShowClamped.
    void load() { presenter.load(QStringLiteral("111111111")); }
};

// Message openings for a missing logo or footer graphic. A test appends the native path and "wurde
// nicht gefunden!", and when the dialog opens it also appends chooseHint.
const QString logoNotFound = QStringLiteral("Die Grafik für das Logo oben links\r");
const QString footerNotFound = QStringLiteral("Die Werbegrafik für den unteren Seitenrand\r");
const QString chooseHint =
    QStringLiteral("\rBitte wählen Sie unter \"Optionen > Listendruck\" eine Grafikdatei.");

} // namespace

class TestOptionsPresenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings values such as "0,85" and "1,00" are compared as text, so the decimal separator
    // must be a comma before any test runs.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Out-of-range values are shown within range, and the record keeps them
    // until OK writes what was shown.
    void outOfRangeValuesShowClampedAndAreWrittenOnlyOnOk_data() {
        // Each row gives the field, the value stored in the record, the value the presenter should
        // show, and the text accept should write.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("written");
        // From these rows: KombiWert is held to 0..5, the margins to 0..60, Wind "7" or empty
        // shows 3, Bahn empty shows 2, and out-of-range GrafikForm and NamenStrukt show 1.
        QTest::newRow("KombiWert 9") << "KombiWert" << QVariant(9) << 5.0 << "5";
        QTest::newRow("KombiWert -2") << "KombiWert" << QVariant(-2) << 0.0 << "0";
        QTest::newRow("TopMargin 80") << "TopMargin" << QVariant(80.0) << 60.0 << "60";
        QTest::newRow("BottomMargin -5") << "BottomMargin" << QVariant(-5.0) << 0.0 << "0";
        QTest::newRow("Wind 7 is knots") << "Wind" << QVariant("7") << 3.0 << "3";
        QTest::newRow("Wind empty is knots") << "Wind" << QVariant() << 3.0 << "3";
        QTest::newRow("Bahn empty is sm") << "Bahn" << QVariant() << 2.0 << "2";
        QTest::newRow("GrafikForm 0") << "GrafikForm" << QVariant("0") << 1.0 << "1";
        QTest::newRow("NamenStrukt 4") << "NamenStrukt" << QVariant("4") << 1.0 << "1";
    }
    void outOfRangeValuesShowClampedAndAreWrittenOnlyOnOk() {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(double, shown);
        QFETCH(QString, written);
        Options o;
        o.setRecord({{field, stored}});
        const QStringList before = o.recordSnapshot();
        o.load();
        // KombiWert and the margins have their own getters, and every other field here is read as
        // a choice.
        const double value = field == "KombiWert"       ? o.presenter.kombiWert()
                             : field.endsWith("Margin") ? o.presenter.margin(field)
                                                        : o.presenter.choice(field);
        QCOMPARE(value, shown);
        // Reject after load must leave every field as stored and leave the changed flag unset,
        // even though the shown value differs from the record.
        o.presenter.reject();
        QCOMPARE(o.recordSnapshot(), before);
        QVERIFY(!o.tables.changed);

        // The second load again shows the clamped value, and accept writes that value, so the
        // out-of-range one is replaced only here.
        o.load();
        QVERIFY(o.presenter.accept());
        QCOMPARE(o.record(field).toString(), written);
        QVERIFY(o.tables.changed);
    }

    void exclusivePairClearsItsListsOnlyBox_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("listsOnly");
        QTest::addColumn<QString>("other");
        // YachtNa_SNr and ResB5 exclude each other. Each has a lists-only box, YNameListe and
        // ResB6 respectively, that depends on it.
        QTest::newRow("yacht name") << "YachtNa_SNr"
                                    << "YNameListe"
                                    << "ResB5";
        QTest::newRow("hull number") << "ResB5"
                                     << "ResB6"
                                     << "YachtNa_SNr";
    }
    void exclusivePairClearsItsListsOnlyBox() {
        QFETCH(QString, option);
        QFETCH(QString, listsOnly);
        QFETCH(QString, other);
        Options o;
        o.setRecord({{option, true}, {listsOnly, true}});
        o.load();
        // With the option set, its lists-only box is enabled and the other option is disabled, so
        // setFlag on the other option is ignored.
        QVERIFY(o.presenter.flag(listsOnly));
        QVERIFY(o.presenter.isEnabled(listsOnly));
        QVERIFY(!o.presenter.isEnabled(other));
        o.presenter.setFlag(other, true);
        QVERIFY(!o.presenter.flag(other));

        // Unchecking the option clears and disables its lists-only box and frees the other option,
        // and accept writes both as false.
        o.presenter.setFlag(option, false);
        QVERIFY(!o.presenter.flag(listsOnly));
        QVERIFY(!o.presenter.isEnabled(listsOnly));
        QVERIFY(o.presenter.isEnabled(other));
        QVERIFY(o.presenter.accept());
        QCOMPARE(o.record(option).toBool(), false);
        QCOMPARE(o.record(listsOnly).toBool(), false);
    }

    void recordWithBothOfThePairLetsEitherBeUnchecked() {
        Options o;
        // A record may already hold both options. Then both stay enabled, so the user can undo
        // either.
        o.setRecord({{"YachtNa_SNr", true}, {"ResB5", true}, {"ResB6", true}});
        o.load();
        QVERIFY(o.presenter.isEnabled("YachtNa_SNr"));
        QVERIFY(o.presenter.isEnabled("ResB5"));
        // Unchecking ResB5 clears ResB6, and ResB5 then becomes disabled because YachtNa_SNr is
        // still set.
        o.presenter.setFlag("ResB5", false);
        QVERIFY(!o.presenter.flag("ResB6"));
        QVERIFY(!o.presenter.isEnabled("ResB5"));
    }

    // The print tab resets its entry-list choice when it hears that check-in
    // was switched off.
    void checkInOffDisablesItsBoxesAndIsAnnounced() {
        Options o;
        o.setRecord({{"CheckIn", true}, {"MeldeKarte", true}, {"SegelAnw", false}});
        o.load();
        QVERIFY(o.presenter.isEnabled("MeldeKarte"));
        // With CheckIn off, MeldeKarte and SegelAnw are disabled, and setFlag on a disabled box
        // leaves it unchecked.
        o.presenter.setFlag("CheckIn", false);
        QVERIFY(!o.presenter.isEnabled("MeldeKarte"));
        QVERIFY(!o.presenter.isEnabled("SegelAnw"));
        o.presenter.setFlag("SegelAnw", true);
        QVERIFY(!o.presenter.flag("SegelAnw"));

        // applied fires once on accept and carries the names of the announced changes, here only
        // CheckIn. CheckIn is also written to the Daten section as "0".
        QSignalSpy applied(&o.presenter, &OptionsPresenter::applied);
        QVERIFY(o.presenter.accept());
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.first().first().toStringList(), QStringList{"CheckIn"});
        QCOMPARE(o.record("CheckIn").toBool(), false);
        QCOMPARE(o.setting("Daten", "CheckIn"), QStringLiteral("0"));
    }

    void okWritesRecordAndSettingsCancelNeither() {
        Options o;
        o.setRecord({{"Wind", "2"}, {"Bahn", "1"}, {"Sprache", "Deutsch"}});
        o.writeSettings("Club", "Name", "Segelclub Alt");
        o.writeSettings("Daten", "Wind", "2");
        o.writeSettings("HTML", "WebTitel", "Alte Seite");
        // The helpers above may have set the changed flag, so it is cleared here and later checks
        // see only what the presenter causes.
        o.tables.changed = false;
        // The same edits run twice, once before reject and once before accept, so the two outcomes
        // can be compared on identical input.
        auto change = [&o] {
            o.load();
            // load reads the web title from the settings file, so the value written above shows up
            // here.
            QCOMPARE(o.presenter.webSite().titel, QStringLiteral("Alte Seite"));
            o.presenter.setFlag("Land", true);
            o.presenter.setChoice("Wind", 3);
            o.presenter.setChoice("Bahn", 2);
            o.presenter.setSprache("Englisch");
            o.presenter.setKombiWert(2);
            o.presenter.setFlag("ImmerYstick", true);
            o.presenter.setClubText("Name", "Yachtclub Neu");
            o.presenter.setStromFaktor(0.85);
            o.presenter.setWebSite({QStringLiteral("Kieler Woche"),
                                    QStringLiteral("https://club.example/"), QString()});
        };
        // Snapshots of the record and the raw settings bytes let reject be checked for leaving
        // both exactly as they were.
        const QStringList record = o.recordSnapshot();
        const QByteArray settings = readBytes(o.settings);
        change();
        o.presenter.reject();
        QCOMPARE(o.recordSnapshot(), record);
        QCOMPARE(readBytes(o.settings), settings);
        QVERIFY(!o.tables.changed);

        change();
        // The spy starts after the rejected round, so it counts only the signal from accept.
        QSignalSpy factor(&o.presenter, &OptionsPresenter::currentFactorChanged);
        QVERIFY(o.presenter.accept());
        QVERIFY(o.tables.changed);
        QCOMPARE(o.record("Land").toBool(), true);
        QCOMPARE(o.record("Wind").toString(), QStringLiteral("3"));
        QCOMPARE(o.record("Bahn").toString(), QStringLiteral("2"));
        QCOMPARE(o.record("Sprache").toString(), QStringLiteral("Englisch"));
        QCOMPARE(o.record("KombiWert").toInt(), 2);
        // RegName is not edited, so it must keep the fixture's value after the record is written.
        QCOMPARE(o.record("RegName").toString(), QStringLiteral("Testregatta"));
        QCOMPARE(o.setting("Daten", "Land"), QStringLiteral("1"));
        QCOMPARE(o.setting("Daten", "Wind"), QStringLiteral("3"));
        QCOMPARE(o.setting("Daten", "Bahn"), QStringLiteral("2"));
        // setKombiWert(2) is expected in the settings under the key SekWert.
        QCOMPARE(o.setting("Daten", "SekWert"), QStringLiteral("2"));
        QCOMPARE(o.setting("Daten", "ImmerYstick"), QStringLiteral("1"));
        QCOMPARE(o.setting("Club", "Name"), QStringLiteral("Yachtclub Neu"));
        QCOMPARE(o.setting("Daten", "StromFaktor"), QStringLiteral("0,85"));
        QCOMPARE(o.setting("HTML", "WebTitel"), QStringLiteral("Kieler Woche"));
        QCOMPARE(o.setting("HTML", "WebLink"), QStringLiteral("https://club.example/"));
        QCOMPARE(factor.size(), 1);
        // The current factor is announced once, as text with the comma separator, matching what
        // was written to the settings.
        QCOMPARE(factor.first().first().toString(), QStringLiteral("0,85"));
    }

    void okOnAnEmptyRegattaTableInsertsTheRecord() {
        Options o;
        store::Table& t = o.tables.table(TableId::Regatta);
        // With no regatta row, accept has to insert the record rather than update it. Wind then
        // gets its default, "3".
        t.removeRow(t.rowIds().front());
        o.load();
        o.presenter.setFlag("Land", true);
        QVERIFY(o.presenter.accept());
        QCOMPARE(t.rowCount(), 1);
        QCOMPARE(o.record("Land").toBool(), true);
        QCOMPARE(o.record("Wind").toString(), QStringLiteral("3"));
    }

    void currentFactorOutOfRangeIsClampedAndEmptyStaysEmpty() {
        Options o;
        // "1,5" is above the range and shows as 1.0. Accept writes it back with two decimals as
        // "1,00".
        o.writeSettings("Daten", "StromFaktor", "1,5");
        o.load();
        QCOMPARE(o.presenter.stromFaktor(), 1.0);
        QVERIFY(o.presenter.accept());
        QCOMPARE(o.setting("Daten", "StromFaktor"), QStringLiteral("1,00"));

        // An empty factor shows 0.75 but is not written. The settings key stays empty and no
        // currentFactorChanged is sent.
        o.writeSettings("Daten", "StromFaktor", "");
        o.load();
        QCOMPARE(o.presenter.stromFaktor(), 0.75);
        QSignalSpy factor(&o.presenter, &OptionsPresenter::currentFactorChanged);
        QVERIFY(o.presenter.accept());
        QCOMPARE(o.setting("Daten", "StromFaktor"), QString());
        QCOMPARE(factor.size(), 0);
    }

    void htmlRowsOnlyWithTheExtendedHead() {
        Options o;
        o.load();
        // All HTML row boxes and the font size field are disabled until HTM_KopfErweit is set, and
        // edits to them are ignored until then.
        for (const QString& field : OptionsPresenter::htmlRowFields() + QStringList{"FontGroesse"})
            QVERIFY2(!o.presenter.isEnabled(field), qPrintable(field));
        o.presenter.setFlag("HTM_Club", true);
        o.presenter.setFontSize(3, 4);
        QVERIFY(!o.presenter.flag("HTM_Club"));
        QCOMPARE(o.presenter.fontSize(3), 1);

        o.presenter.setFlag("HTM_KopfErweit", true);
        for (const QString& field : OptionsPresenter::htmlRowFields() + QStringList{"FontGroesse"})
            QVERIFY2(o.presenter.isEnabled(field), qPrintable(field));
        o.presenter.setFlag("ResB2", true);
        // Sizes are held to 1..4, so 4 at row 3 is kept and 7 at row 9 becomes 4, giving
        // "114111114" in both the settings and fontSizes().
        o.presenter.setFontSize(3, 4);
        o.presenter.setFontSize(9, 7);
        QVERIFY(o.presenter.accept());
        QCOMPARE(o.record("ResB2").toBool(), true);
        // The test expects ResB2 both in the record and as Revier "1" in the HTML section of the
        // settings.
        QCOMPARE(o.setting("HTML", "Revier"), QStringLiteral("1"));
        QCOMPARE(o.setting("HTML", "FontGroesse"), QStringLiteral("114111114"));
        QCOMPARE(o.presenter.fontSizes(), QStringLiteral("114111114"));
    }

    void fontSizesOutOfRangeShowClamped() {
        Options o;
        // "90x2" has fewer than nine characters, so every size falls back to 1.
        o.presenter.load(QStringLiteral("90x2"));
        QCOMPARE(o.presenter.fontSize(1), 1); // shorter than nine: all 1
        // Each character is one row's size. '9' shows as 4, '0' as 1, '2' as 2, and the non-digit
        // 'x' at row 5 as 1.
        o.presenter.load(QStringLiteral("9023x1111"));
        QCOMPARE(o.presenter.fontSize(1), 4);
        QCOMPARE(o.presenter.fontSize(2), 1);
        QCOMPARE(o.presenter.fontSize(3), 2);
        QCOMPARE(o.presenter.fontSize(5), 1);
    }

    // Choosing a graphic: every refusal has its message and changes nothing.
    void choosingAGraphic_data() {
        // logo picks chooseLogo or chooseFooter. icon holds the message icon as an int, and 0
        // marks a case with no message.
        QTest::addColumn<bool>("logo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format"); // empty: no file; "-": not a picture
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message"); // %1: the file, empty when taken
        const QString tooLong = QStringLiteral("\" ist zu lang!\rMaximal sind 18 Zeichen erlaubt.");
        const QString notLoaded = QStringLiteral("Beim Laden der Grafik \"%1\"\rist ein Fehler "
                                                 "aufgetreten!");
        QTest::newRow("logo missing")
            << true << "logo.bmp"
            << "" << int(Icon::Information) << logoNotFound + "%1\rwurde nicht gefunden!";
        QTest::newRow("footer missing")
            << false << "banner.bmp"
            << "" << int(Icon::Information) << footerNotFound + "%1\rwurde nicht gefunden!";
        // "abcdefghijklmno.bmp" has 19 characters including the extension, one over the limit of
        // 18, while the 18-character row is taken.
        QTest::newRow("logo 19 characters")
            << true << "abcdefghijklmno.bmp"
            << "BMP" << int(Icon::Error)
            << "Der Dateiname der Logo-Datei \"abcdefghijklmno.bmp" + tooLong;
        QTest::newRow("footer 19 characters")
            << false << "abcdefghijklmno.png"
            << "PNG" << int(Icon::Error)
            << "Der Dateiname der Werbegrafik \"abcdefghijklmno.png" + tooLong;
        QTest::newRow("logo not a picture") << true << "kaputt.bmp"
                                            << "-" << int(Icon::Error) << notLoaded;
        // A .gif file that is also not a picture gets the file-type message and not the load-error
        // message, so the extension is judged first.
        QTest::newRow("logo of another kind")
            << true << "logo.gif"
            << "-" << int(Icon::Error)
            << "Die Grafik \"logo.gif\" ist keine BMP-, PNG- oder JPEG-Datei!";
        QTest::newRow("logo 18 characters") << true << "abcdefghijklmn.bmp"
                                            << "BMP" << 0 << "";
        QTest::newRow("logo png") << true << "Wappen.png"
                                  << "PNG" << 0 << "";
        QTest::newRow("logo jpeg") << true << "Wappen.jpeg"
                                   << "JPEG" << 0 << "";
        QTest::newRow("footer jpg") << false << "Sponsor.jpg"
                                    << "JPEG" << 0 << "";
    }
    void choosingAGraphic() {
        QFETCH(bool, logo);
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(int, icon);
        QFETCH(QString, message);
        Options o;
        // GrafikName holds the logo's base name between ',' and ';' and the footer's after ';'.
        // Here they are "alt" and "werbung".
        o.setRecord({{"Grafik", true}, {"ResB", true}, {"GrafikName", ",alt;werbung"}});
        o.load();
        // An empty format leaves no file at the path, "-" writes unreadable bytes, and any other
        // value writes a real picture in that format.
        const QString file = format.isEmpty() ? o.dir.filePath(name)
                             : format == "-"  ? o.graphic(name, nullptr)
                                              : o.graphic(name, qPrintable(format));
        // Queues the path that the file dialog of tables.ui hands back, so the choose call reads
        // it instead of asking a user.
        o.tables.ui.fileNames.enqueue(file);
        const bool taken = logo ? o.presenter.chooseLogo() : o.presenter.chooseFooter();
        QCOMPARE(o.tables.ui.dialogs.size(), 1);
        QCOMPARE(o.tables.ui.dialogs.first().title, logo ? QStringLiteral("Öffnen Logo-Grafik")
                                                         : QStringLiteral("Öffnen Werbebanner"));
        QVERIFY(o.tables.ui.dialogs.first().filter.contains("*.bmp;*.png;*.jpg;*.jpeg"));
        // accept runs in both branches, so a refused choice is shown to leave GrafikName as it was
        // even after a write.
        QVERIFY(o.presenter.accept());
        if (!message.isEmpty()) {
            QVERIFY(!taken);
            QCOMPARE(o.tables.ui.messages.size(), 1);
            QCOMPARE(int(o.tables.ui.messages.first().icon), icon);
            // The path in the message uses native separators, so the expected text is built the
            // same way.
            if (message.contains("%1"))
                message = message.arg(QDir::toNativeSeparators(file));
            QCOMPARE(o.tables.ui.lastText(), message);
            QCOMPARE(o.record("GrafikName").toString(), QStringLiteral(",alt;werbung"));
            return;
        }
        QVERIFY(taken);
        QCOMPARE(o.tables.ui.messages.size(), 0);
        // The record keeps only the base name without the extension, for example "Wappen" for
        // Wappen.jpeg.
        const QString stored = QFileInfo(file).completeBaseName();
        QCOMPARE(o.record("GrafikName").toString(),
                 logo ? "," + stored + ";werbung" : ",alt;" + stored);
        if (logo) {
            QCOMPARE(o.presenter.logoFile(), file);
            QCOMPARE(o.presenter.logoPreview(), file);
            // For a logo, the folder is written to GrafikDir with a trailing '/'. For a footer,
            // the full path goes to FooterGrafik.
            QCOMPARE(o.setting("Drucken", "GrafikDir"), o.dir.path() + "/");
        } else {
            QCOMPARE(o.presenter.footerFile(), file);
            QCOMPARE(o.setting("Drucken", "FooterGrafik"), file);
        }
        // Opened again, the stored name finds the file in the logo folder.
        o.load();
        QCOMPARE(logo ? o.presenter.logoFile() : o.presenter.footerFile(), file);
    }

    void missingGraphicsAreReportedWhenTheDialogShows() {
        Options o;
        o.writeSettings("Drucken", "GrafikDir", o.dir.path() + "/");
        // The logo name "fehlt" is looked for as fehlt.bmp in GrafikDir. The footer name is empty,
        // so its message carries no path.
        o.setRecord({{"Grafik", true}, {"ResB", true}, {"GrafikName", ",fehlt;"}});
        o.load();
        // Each checked option with a missing file gets its own message plus chooseHint, and the
        // logo preview stays empty.
        o.presenter.reportGraphicProblems();
        QCOMPARE(o.tables.ui.texts(),
                 QStringList({logoNotFound + QDir::toNativeSeparators(o.dir.filePath("fehlt.bmp")) +
                                  "\rwurde nicht gefunden!" + chooseHint,
                              footerNotFound + "\rwurde nicht gefunden!" + chooseHint}));
        QVERIFY(o.presenter.logoPreview().isEmpty());

        // Unchecked options are not looked at.
        o.tables.ui.clear();
        // With both options unchecked, no file is looked up and no message is shown.
        o.setRecord({{"Grafik", false}, {"ResB", false}});
        o.load();
        o.presenter.reportGraphicProblems();
        QCOMPARE(o.tables.ui.texts(), QStringList());
    }

    void previewFollowsTheOptionAndTheShape() {
        Options o;
        const QString logo = o.graphic("Wappen.png", "PNG");
        // Here GrafikDir has no trailing '/', and the logo is still found.
        o.writeSettings("Drucken", "GrafikDir", o.dir.path());
        o.setRecord({{"Grafik", true}, {"GrafikName", ",Wappen;"}, {"GrafikForm", "2"}});
        o.load();
        QCOMPARE(o.presenter.logoPreview(), logo);
        // The preview size follows the shape choice: GrafikForm 2 gives 90 by 55 and 3 gives 74 by
        // 90.
        QCOMPARE(o.presenter.logoPreviewSize(), QSize(90, 55));
        o.presenter.setChoice("GrafikForm", 3);
        QCOMPARE(o.presenter.logoPreviewSize(), QSize(74, 90));
        // Turning the logo off empties the preview and disables the shape. chooseLogo then refuses
        // without opening a file dialog.
        o.presenter.setFlag("Grafik", false);
        QVERIFY(o.presenter.logoPreview().isEmpty());
        QVERIFY(!o.presenter.isEnabled("GrafikForm"));
        QVERIFY(!o.presenter.chooseLogo());
        QCOMPARE(o.tables.ui.dialogs.size(), 0);
    }
};

QTEST_MAIN(TestOptionsPresenter)
#include "tst_optionspresenter.moc"
