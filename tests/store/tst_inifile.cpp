/*
 * Tests IniFile against real files in a temporary directory, writing and checking raw bytes with
 * writeBytes and readBytes. The tests cover defaults for a missing file, case-blind names, typed
 * reads, first-wins lookup among duplicates, writes that change only their own line, the choice
 * between code page 1252 and UTF-8, and keeping garbage and a byte order mark. They also cover
 * save failing on an unreadable path and the cp1252 codec's round trip. Each test opens its own
 * IniFile, and the expected bytes show the file only after save().
 */
#include "store/cp1252.h"
#include "store/inifile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

// Comments, blank lines, Windows line breaks, odd spacing and spelling,
// garbage, a duplicate section and a duplicate key: all must survive a save.
const QByteArray handEdited = "; Vindrella\r\n"
                              "\r\n"
                              "[Daten]\r\n"
                              "Land=1\r\n"
                              "  wind = 2  \r\n"
                              "das ist Unsinn\r\n"
                              "Unbekannt=xyz\r\n"
                              "Land=0\r\n"
                              "\r\n"
                              "[Drucken]\r\n"
                              "# Ränder\r\n"
                              "Rand_Oben=1,5\r\n"
                              "\r\n"
                              "[DATEN]\r\n"
                              "Bahn=2";

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private:
    // One directory serves every test and data row, so each test first writes its file with
    // writeBytes to replace what an earlier row left.
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    // Reads alone create no file. On save, sections are parted by a blank line, lines end in "\n",
    // and ü is written as UTF-8 bytes C3 BC.
    void missingFileReadsEmptyAndIsCreatedOnSave() {
        const QString path = file("neu.ini");
        IniFile ini(path);
        QVERIFY(!ini.exists());
        QCOMPARE(ini.readInt("Daten", "Wind", -1), -1);
        QCOMPARE(ini.readString("Daten", "StromFaktor", "x"), QString("x"));
        QVERIFY(!QFile::exists(path));
        ini.writeInt("Daten", "Wind", 3);
        ini.writeString("Club", "Ort", "Füssen");
        QVERIFY(ini.save());
        QCOMPARE(readBytes(path), QByteArray("[Daten]\nWind=3\n\n[Club]\nOrt=F\xC3\xBCssen\n"));
    }

    // Section and key match regardless of case, including Ä against ä, and blanks around the names
    // are ignored.
    void namesMatchWithoutCase_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("as written") << "Drucken"
                                    << "Listenränder";
        QTest::newRow("umlaut in capital") << "Drucken"
                                           << "ListenRänder";
        QTest::newRow("all capitals") << "DRUCKEN"
                                      << "LISTENRÄNDER";
        QTest::newRow("blanks around") << " drucken "
                                       << " listenränder";
    }
    // The write goes to the existing line, which keeps the file's own spelling whatever case the
    // caller used.
    void namesMatchWithoutCase() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QVERIFY(writeBytes(file("case.ini"), "[Drucken]\nListenr\xC3\xA4nder=1\n"));
        IniFile ini(file("case.ini"));
        QVERIFY(ini.readBool(section, key));
        ini.writeBool(section, key, false);
        QVERIFY(ini.save());
        QCOMPARE(readBytes(file("case.ini")), QByteArray("[Drucken]\nListenr\xC3\xA4nder=0\n"));
    }

    // The type of the default picks the read method. An unreadable value gives the default: "1,5"
    // is no int, "inf" is no float, and "ja" is no bool. Any nonzero number counts as true, and a
    // comma or a point is taken as the decimal separator.
    void valuesReadByType_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QVariant>("expected"); // type of the default says what is read
        QTest::addColumn<QVariant>("defaultValue");
        QTest::newRow("int") << QByteArray("12") << QVariant(12) << QVariant(-1);
        QTest::newRow("negative int") << QByteArray("-1") << QVariant(-1) << QVariant(0);
        QTest::newRow("int not a number") << QByteArray("zwölf") << QVariant(-1) << QVariant(-1);
        QTest::newRow("int empty") << QByteArray("") << QVariant(-1) << QVariant(-1);
        QTest::newRow("int with fraction") << QByteArray("1,5") << QVariant(7) << QVariant(7);
        QTest::newRow("bool 1") << QByteArray("1") << QVariant(true) << QVariant(false);
        QTest::newRow("bool 0") << QByteArray("0") << QVariant(false) << QVariant(true);
        QTest::newRow("bool other number") << QByteArray("2") << QVariant(true) << QVariant(false);
        QTest::newRow("bool text") << QByteArray("ja") << QVariant(true) << QVariant(true);
        QTest::newRow("float comma") << QByteArray("1,5") << QVariant(1.5) << QVariant(0.0);
        QTest::newRow("float point") << QByteArray("0.85") << QVariant(0.85) << QVariant(0.0);
        QTest::newRow("float text") << QByteArray("viel") << QVariant(2.0) << QVariant(2.0);
        QTest::newRow("float inf") << QByteArray("inf") << QVariant(0.0) << QVariant(0.0);
        // The key is K and its value keeps the inner "=", with only the outer blanks trimmed.
        QTest::newRow("text kept") << QByteArray(" a = b ") << QVariant("a = b") << QVariant("");
    }
    void valuesReadByType() {
        QFETCH(QByteArray, value);
        QFETCH(QVariant, expected);
        QFETCH(QVariant, defaultValue);
        QVERIFY(writeBytes(file("typed.ini"), "[S]\nK=" + value + "\n"));
        const IniFile ini(file("typed.ini"));
        switch (defaultValue.typeId()) {
        case QMetaType::Int:
            QCOMPARE(ini.readInt("S", "K", defaultValue.toInt()), expected.toInt());
            break;
        case QMetaType::Bool:
            QCOMPARE(ini.readBool("S", "K", defaultValue.toBool()), expected.toBool());
            break;
        case QMetaType::Double:
            QCOMPARE(ini.readFloat("S", "K", defaultValue.toDouble()), expected.toDouble());
            break;
        default:
            QCOMPARE(ini.readString("S", "K", defaultValue.toString()), expected.toString());
        }
    }

    // Only the first [Daten] section counts, so Bahn from the later [DATEN] is missing and Land
    // reads its first value, 1. "  wind = 2  " reads with blanks trimmed, and a line without "="
    // is no key. keys() lists names as spelled in the file, each once.
    void handEditedFileReadsFirstOfDuplicates() {
        QVERIFY(writeBytes(file("hand.ini"), handEdited));
        const IniFile ini(file("hand.ini"));
        QCOMPARE(ini.readBool("Daten", "Land"), true);
        QCOMPARE(ini.readInt("Daten", "Wind"), 2);
        QCOMPARE(ini.readString("Daten", "Unbekannt"), QString("xyz"));
        QVERIFY(!ini.hasKey("Daten", "das ist Unsinn"));
        QVERIFY(!ini.hasKey("Daten", "Bahn")); // only in the second [DATEN]
        QCOMPARE(ini.readFloat("Drucken", "Rand_Oben"), 1.5);
        QCOMPARE(ini.keys("Daten"), QStringList({"Land", "wind", "Unbekannt"}));
    }

    // QByteArray::replace changes changed in place, so it is reset to handEdited before each row
    // that edits it.
    void writeChangesOnlyItsLine_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QByteArray changed = handEdited;
        // Leading blanks and the spelling "wind" stay, but the trailing blanks are dropped.
        QTest::newRow("spacing and spelling kept")
            << "DATEN"
            << "Wind"
            << "3" << changed.replace("  wind = 2  ", "  wind = 3");
        changed = handEdited;
        QTest::newRow("first of duplicate keys") << "Daten"
                                                 << "Land"
                                                 << "0" << changed.replace("Land=1", "Land=0");
        changed = handEdited;
        // The new key goes after the first section's last key, before its blank line, and uses the
        // file's \r\n.
        QTest::newRow("new key at end of section")
            << "daten"
            << "Bahn"
            << "1" << changed.replace("Land=0\r\n", "Land=0\r\nBahn=1\r\n");
        // handEdited ends without a line break, so one is added, then a blank line, then the new
        // section.
        QTest::newRow("new section at end")
            << "Club"
            << "Ort"
            << "Kiel" << handEdited + "\r\n\r\n[Club]\r\nOrt=Kiel\r\n";
        QTest::newRow("same value leaves file alone") << "Daten"
                                                      << "Unbekannt"
                                                      << "xyz" << handEdited;
        changed = handEdited;
        // Each \r and \n in the value becomes a space, so "a\r\nb" is stored as "a  b".
        QTest::newRow("line breaks in value") << "Daten"
                                              << "Unbekannt"
                                              << "a\r\nb" << changed.replace("=xyz", "=a  b");
    }
    void writeChangesOnlyItsLine() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        QVERIFY(writeBytes(file("hand.ini"), handEdited));
        IniFile ini(file("hand.ini"));
        ini.writeString(section, key, value);
        QVERIFY(ini.save());
        QCOMPARE(readBytes(file("hand.ini")), expected);
        // Reopening proves the stored value reads back, after the same replacement applied to
        // value in place.
        QCOMPARE(IniFile(file("hand.ini")).readString(section, key),
                 value.replace('\r', ' ').replace('\n', ' '));
    }

    // Bytes that are not valid UTF-8 make the file count as 1252. The added line is encoded in
    // 1252 too, Ü as DC, and the comment with the euro byte 80 is kept.
    void codePage1252IsReadAndWrittenBack() {
        // "Füssen", a "ß" and the euro sign in code page 1252, invalid as UTF-8.
        const QByteArray bytes = "[Club]\r\nOrt=F\xFCssen\r\nStrasse=Gro\xDF"
                                 "e Str. 1\r\n; Geb\xFChr 5 \x80\r\n";
        QVERIFY(writeBytes(file("ansi.ini"), bytes));
        IniFile ini(file("ansi.ini"));
        QCOMPARE(ini.encoding(), TextEncoding::Cp1252);
        QCOMPARE(ini.readString("Club", "Ort"), QString("Füssen"));
        QCOMPARE(ini.readString("Club", "Strasse"), QString("Große Str. 1"));
        ini.writeString("Club", "Name", "Segelclub Überlingen");
        QVERIFY(ini.save());
        QCOMPARE(readBytes(file("ansi.ini")),
                 QByteArray(bytes).replace("Str. 1\r\n", "Str. 1\r\nName=Segelclub \xDC"
                                                         "berlingen\r\n"));
    }

    // A value that 1252 cannot hold switches the whole file to UTF-8 on save, and the ü already
    // there is re-encoded, so Ort still reads "Füssen".
    void characterOutside1252TurnsFileIntoUtf8() {
        QVERIFY(writeBytes(file("ansi.ini"), "[Club]\nOrt=F\xFCssen\n"));
        IniFile ini(file("ansi.ini"));
        ini.writeString("Club", "Name", "Łódź");
        QVERIFY(ini.save());
        const IniFile again(file("ansi.ini"));
        QCOMPARE(again.encoding(), TextEncoding::Utf8);
        QCOMPARE(again.readString("Club", "Ort"), QString("Füssen"));
        QCOMPARE(again.readString("Club", "Name"), QString("Łódź"));
    }

    // A lone C3 at the end is an incomplete UTF-8 sequence, so the file is 1252, where C3 reads as
    // Ã.
    void cutUtf8SequenceAtEndIsCodePage() {
        QVERIFY(writeBytes(file("cut.ini"), "[Club]\nOrt=F\xC3"));
        const IniFile ini(file("cut.ini"));
        QCOMPARE(ini.encoding(), TextEncoding::Cp1252);
        QCOMPARE(ini.readString("Club", "Ort"), QString("FÃ"));
    }

    // The byte order mark is kept, and the new key is appended with the file's "\n" ending.
    void utf8WithByteOrderMarkStaysSo() {
        const QByteArray bytes = "\xEF\xBB\xBF[Club]\nOrt=F\xC3\xBCssen\n";
        QVERIFY(writeBytes(file("bom.ini"), bytes));
        IniFile ini(file("bom.ini"));
        QCOMPARE(ini.readString("club", "ort"), QString("Füssen"));
        ini.writeString("Club", "Tel", "0");
        QVERIFY(ini.save());
        QCOMPARE(readBytes(file("bom.ini")), bytes + "Tel=0\n");
    }

    // "[Daten" lacks its bracket, so it is no section header. "=ohne Schlüssel" has no key and
    // "Wind" has no "=", so Wind reads -1, and "viele" is no int. The NUL is appended on its own
    // because building a QByteArray from a C string stops at the first NUL.
    void garbageSurvivesUntouched() {
        QByteArray bytes("[Daten\n=ohne Schl\xFCssel\n\x01\x02\xFF\xFE\x81\x8D\n[Daten]\nWind\n");
        bytes.append('\0');
        bytes.append("\nSekWert=viele\n");
        QVERIFY(writeBytes(file("junk.ini"), bytes));
        IniFile ini(file("junk.ini"));
        QCOMPARE(ini.readInt("Daten", "Wind", -1), -1);
        QCOMPARE(ini.readInt("Daten", "SekWert", 0), 0);
        ini.writeInt("Daten", "SekWert", 2);
        QVERIFY(ini.save());
        // Only "=viele" changes, and every other byte, garbage included, is written back as it
        // was.
        QCOMPARE(readBytes(file("junk.ini")), QByteArray(bytes).replace("=viele", "=2"));
    }

    // A directory named like the file cannot be read, so reads give defaults. save() then fails
    // with an error text and leaves the directory in place.
    void unreadableFileIsNotOverwritten() {
        QVERIFY(QDir(dir.path()).mkpath("ordner.ini"));
        IniFile ini(file("ordner.ini"));
        QCOMPARE(ini.readBool("Daten", "Land", true), true);
        ini.writeBool("Daten", "Land", false);
        QVERIFY(!ini.save());
        QVERIFY(!ini.errorString().isEmpty());
        QVERIFY(QFileInfo(file("ordner.ini")).isDir());
    }

    // Decoding all 256 bytes and encoding them again returns the same bytes with nothing
    // unmappable, so even bytes that 1252 leaves unassigned map to a character and back.
    void codePageRoundTripsEveryByte() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const cp1252::Encoded encoded = cp1252::encode(cp1252::decode(all));
        QCOMPARE(encoded.bytes, all);
        QVERIFY(encoded.complete());
        QCOMPARE(cp1252::decode("\x80\x8A\x9F"), QString("€ŠŸ"));
    }

    // Each character that 1252 lacks becomes one "?", the emoji included although it takes two
    // UTF-16 units, while ó and € keep their bytes F3 and 80. unmappable lists each such character
    // once in order, so the second Ł is not repeated.
    void codePageReportsWhatItCannotHold() {
        const cp1252::Encoded encoded = cp1252::encode(u"Łódź € Łeba 😀");
        QCOMPARE(encoded.bytes, QByteArray("?\xF3"
                                           "d? \x80 ?eba ?"));
        QCOMPARE(encoded.unmappable, QString("Łź😀"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
