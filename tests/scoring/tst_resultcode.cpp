/*
 * Tests the result code table and the functions built on it: matching codes against the edition in
 * use, the pick lists for results entry, the text of valid codes, the properties results entry
 * checks, legend lines and point markers. The table from codeTable holds the list codes first, in
 * enum order, followed by entries for codes such as NSC and UFD. The edition passed in decides
 * whether those two are offered; an unknown edition behaves like the program's own rules. Several
 * lookups by text trim spaces and ignore case. Each test stands alone and shares no state.
 */
#include "scoring/resultcode.h"

#include <QSet>
#include <QTest>

using namespace scoring;
using store::RulesEdition;

// The code table: what results entry, the run and the lists read of a code.
class TestResultCode : public QObject {
    Q_OBJECT

private slots:
    // The codes of the list stand in the order of the enum; the codes the
    // editions add score as codes of the list and share their group.
    void tableIsConsistent() {
        // At least ResultCodeCount entries: one per enum code, plus any entries the editions add.
        const std::vector<CodeInfo>& table = codeTable();
        QVERIFY(table.size() >= size_t(ResultCodeCount));
        QSet<int> picks;
        QSet<int> named;
        for (size_t i = 0; i < table.size(); ++i) {
            const CodeInfo& info = table[i];
            // Every code text is exactly three characters long.
            QCOMPARE(qstrlen(info.text), 3u);
            QVERIFY(codeIndex(info.code) >= 0 && codeIndex(info.code) < ResultCodeCount);
            // An entry's group must match the group of the code it scores as, so a code added by
            // an edition shares the group of the list code it maps to.
            QCOMPARE(info.group, codeInfo(info.code).group);
            // findCode must return this very entry, not another entry with the same text, so code
            // texts are unique across the table.
            QCOMPARE(findCode(QString::fromLatin1(info.text)), &info);
            // Pick and named positions are collected to check below that no two entries share one.
            picks << info.pickPosition;
            named << info.namedPosition;
            // Only the first ResultCodeCount entries are list codes: each sits at its enum index
            // and is offered under all rules.
            if (i < size_t(ResultCodeCount)) {
                QCOMPARE(codeIndex(info.code), int(i));
                QCOMPARE(info.offer, quint8(ByAllRules));
            }
        }
        QCOMPARE(picks.size(), int(table.size()));
        QCOMPARE(named.size(), int(table.size()));
    }

    void pickLists() {
        QStringList codes;
        for (const QString& line : codePickList())
            codes << codeOfPickLine(line);
        QCOMPARE(codes.join(QLatin1Char(' ')),
                 QStringLiteral("DNC DNS OCS ZFP BFD SCP DPL DNF RAF DSQ DNE DGM SRS RDG DNA"));
        codes.clear();
        for (const QString& line : codePickList(RulesEdition::Rrs2025))
            codes << codeOfPickLine(line);
        // The 2025 list puts UFD right after BFD and NSC right after DNF, and keeps every other
        // code in the base order.
        QCOMPARE(codes.join(QLatin1Char(' ')), QStringLiteral("DNC DNS OCS ZFP BFD UFD SCP DPL "
                                                              "DNF NSC RAF DSQ DNE DGM SRS RDG "
                                                              "DNA"));
        // Index 9 holds NSC under 2021 as well; the line is the code, a tab and its German
        // description.
        QCOMPARE(codePickList(RulesEdition::Rrs2021).at(9),
                 QStringLiteral("NSC\tBahn nicht abgesegelt, gewertet wie DNF"));
    }

    void validCodes_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("text");
        // An unknown edition lists the same codes as the program's rules; only a known edition
        // adds NSC and UFD.
        QTest::newRow("program") << int(RulesEdition::Program)
                                 << "BFD, DGM, DPL, DNA, DNC, DNE, DNF, DNS, DSQ, OCS, RAF, RDG, "
                                    "SCP, SRS, ZFP";
        QTest::newRow("unknown edition") << int(RulesEdition::Unknown)
                                         << "BFD, DGM, DPL, DNA, DNC, DNE, DNF, DNS, DSQ, OCS, "
                                            "RAF, RDG, SCP, SRS, ZFP";
        QTest::newRow("2021") << int(RulesEdition::Rrs2021)
                              << "BFD, DGM, DPL, DNA, DNC, DNE, DNF, DNS, DSQ, NSC, OCS, RAF, "
                                 "RDG, SCP, SRS, UFD, ZFP";
    }
    void validCodes() {
        QFETCH(int, edition);
        QFETCH(QString, text);
        QCOMPARE(validCodesText(RulesEdition(edition)), text);
        // UFD, in lower case and with a leading space, is offered exactly when the edition's text
        // lists it. DNF is offered under every edition, and neither longer text nor empty text is
        // ever a code.
        QCOMPARE(isOfferedCode(QStringLiteral(" ufd"), RulesEdition(edition)),
                 text.contains(QLatin1String("UFD")));
        QVERIFY(isOfferedCode(QStringLiteral("dnf"), RulesEdition(edition)));
        QVERIFY(!isOfferedCode(QStringLiteral("DNFX"), RulesEdition(edition)));
        QVERIFY(!isOfferedCode(QString(), RulesEdition(edition)));
    }

    // What results entry refuses or clears for a code.
    void entryProperties_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("noRank");
        QTest::addColumn<bool>("noFinish");
        QTest::addColumn<bool>("noStart");
        QTest::addColumn<bool>("points");
        QTest::addColumn<bool>("penalty");
        // Columns: no rank, no finish, no start, takes redress points, penalty points. DNF keeps
        // the start, while OCS and DNA lose it as well.
        QTest::newRow("DNF") << "DNF" << true << true << false << false << false;
        QTest::newRow("ocs lower case") << "ocs" << true << true << true << false << false;
        QTest::newRow("DNA") << " DNA " << true << true << true << false << false;
        QTest::newRow("SRS") << "SRS" << true << false << false << false << false;
        QTest::newRow("DGM") << "DGM" << true << false << false << false << false;
        QTest::newRow("RAF") << "RAF" << false << false << false << false << false;
        QTest::newRow("RDG") << "RDG" << false << false << false << true << false;
        QTest::newRow("SCP") << "SCP" << false << false << false << true << true;
        QTest::newRow("DPL") << "DPL" << false << false << false << true << true;
        // NSC carries none of these flags, so results entry keeps the boat's finishing place.
        QTest::newRow("NSC keeps the finish") << "NSC" << false << false << false << false
                                              << false;
        // Empty text and text that is no code carry no flag.
        QTest::newRow("no code") << "" << false << false << false << false << false;
        QTest::newRow("not a code") << "XYZ" << false << false << false << false << false;
    }
    void entryProperties() {
        QFETCH(QString, code);
        QTEST(codeHas(code, NoRank), "noRank");
        QTEST(codeHas(code, NoFinish), "noFinish");
        QTEST(codeHas(code, NoStart), "noStart");
        QTEST(codeHas(code, TakesRedressPoints), "points");
        QTEST(codeHas(code, PenaltyPoints), "penalty");
    }

    void legendLines_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("line");
        // A code with a marker prints the marker, its description and the code in parentheses;
        // false selects the German line.
        QTest::newRow("RDG") << int(ResultCode::RDG) << false << "w = Wiedergutmachung (RDG)";
        QTest::newRow("RDG en") << int(ResultCode::RDG) << true << "w = Redress given (RDG)";
        QTest::newRow("SCP") << int(ResultCode::SCP) << false << "s = Wertungsstrafe (SCP)";
        QTest::newRow("SCP en") << int(ResultCode::SCP) << true << "s = Scoring Penalty (SCP)";
        QTest::newRow("DPL") << int(ResultCode::DPL) << false << "d = Discretionary Penalty (DPL)";
        QTest::newRow("ZFP") << int(ResultCode::ZFP) << false << "z = Z-Flaggenstrafe (ZFP)";
        QTest::newRow("ZFP en") << int(ResultCode::ZFP) << true << "z = Z-Flag Penalty (ZFP)";
        // A code without a marker prints the code itself before the equals sign.
        QTest::newRow("DNF") << int(ResultCode::DNF) << false
                             << "DNF = Aufgegeben, nicht durchs Ziel gegangen";
        QTest::newRow("DNC en") << int(ResultCode::DNC) << true
                                << "DNC = Did not start, did not come to the starting area";
        // None and Unknown give an empty line.
        QTest::newRow("none") << int(ResultCode::None) << false << "";
        QTest::newRow("unknown") << int(ResultCode::Unknown) << true << "";
    }
    void legendLines() {
        QFETCH(int, code);
        QFETCH(bool, english);
        QTEST(legendLine(ResultCode(code), english), "line");
    }

    // Every code has a legend line in both languages; the results list's
    // legend explains the four markers, in this order.
    void legendOfEveryCode() {
        for (const CodeInfo& info : codeTable()) {
            // Each German legend line starts with the code's marker or, when the marker is zero,
            // with the first letter of the code text.
            QVERIFY(legendLine(info, false).startsWith(QLatin1Char(info.marker ? info.marker : info.text[0])));
            QVERIFY(!QByteArray(info.english).isEmpty());
            QVERIFY(!QByteArray(info.german).isEmpty());
        }
        QStringList markers;
        for (const CodeInfo* info : legendCodes())
            markers << QString(QLatin1Char(info->marker));
        // legendCodes yields the codes with markers in the order RDG, DPL, SCP, ZFP, as their
        // markers w, d, s, z show.
        QCOMPARE(markers.join(QString()), QStringLiteral("wdsz"));
        // The discard legend line is provided apart from the code legends.
        QCOMPARE(discardLegendLine(false), QStringLiteral("( ) = Streicher"));
        QCOMPARE(discardLegendLine(true), QStringLiteral("( ) = Discards"));
    }

    void foreignCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        // Known foreign texts map to the program's codes whatever their case, while own codes and
        // unknown text come back unchanged.
        QTest::newRow("DPI") << "DPI" << "DPL";
        QTest::newRow("ret") << "ret" << "RAF";
        QTest::newRow("own code") << "DNF" << "DNF";
        QTest::newRow("other") << "abc" << "abc";
    }
    void foreignCodes() {
        QFETCH(QString, text);
        QTEST(codeOfForeignText(text), "code");
    }

    void markers() {
        // RDG shows w only with points, and with -1 its marker is blank. ZFP keeps z even at -1,
        // and codes without a marker, or Unknown, give a blank.
        QCOMPARE(pointsMarker(ResultCode::RDG, 2.0f), QLatin1Char('w'));
        QCOMPARE(pointsMarker(ResultCode::RDG, -1.0f), QLatin1Char(' '));
        QCOMPARE(pointsMarker(ResultCode::ZFP, -1.0f), QLatin1Char('z'));
        QCOMPARE(pointsMarker(ResultCode::DNF, 3.0f), QLatin1Char(' '));
        QCOMPARE(pointsMarker(ResultCode::Unknown, 3.0f), QLatin1Char(' '));
    }
};

QTEST_GUILESS_MAIN(TestResultCode)
#include "tst_resultcode.moc"
