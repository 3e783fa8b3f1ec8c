#include "output/listwriter.h"
#include "output/printedlist.h"
#include "output/printmodel.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using namespace output;

namespace {

// Hands each list the output run produces to the page layout, as the
// preview does, and keeps the pages.
class PagesWriter : public ListWriter {
public:
    std::vector<PageModel> lists;
    bool produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) override {
        std::optional<PageModel> pages = printedList(job, ListSettings(), views, ui);
        if (!pages)
            return false;
        lists.push_back(std::move(*pages));
        return true;
    }
};

// Team class 1 with one race: boat i (sail number 100 + i) finishes i-th
// and belongs to the team of `teams[i - 1]`.
struct TeamClass {
    RegattaFixture tables;
    ScriptedUi ui;
    PrintModel model{tables.views, ui};

    explicit TeamClass(const QStringList& teams, const QVariantMap& fields = {}) {
        QVariantMap classFields{{"KlName", "Laser"},
                                {"ReserveS", 1},
                                {"Gewert_Wf", "1"},
                                {"Anz_Segler", int(teams.size())}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            classFields[it.key()] = it.value();
        tables.addClass(1, classFields);
        tables.addClass(2, {{"KlName", "Opti"}});
        for (int i = 1; i <= teams.size(); ++i) {
            const QString key =
                tables.addBoat(QString::number(100 + i), 1, {{"Tage", teams[i - 1]}});
            tables.addRace(key, 1, {{"GesegRang", QString::number(i)}});
        }
        model.enter();
        model.chooseListType(TeamList);
    }

    // The pages of the list, or none when it was not produced.
    std::optional<PageModel> run(const QString& classNumber, int discards) {
        if (model.acceptClass(classNumber) != PrintModel::ClassResult::Accepted)
            return std::nullopt;
        model.setTeamDiscards(discards);
        PagesWriter writer;
        model.run(Output::Preview, writer);
        if (writer.lists.empty())
            return std::nullopt;
        return writer.lists.front();
    }
};

QStringList texts(const PageModel& model, const QString& name) {
    QStringList all;
    for (const Page& page : model.pages) {
        for (const PageItem* item : page.findAll(name))
            all << item->text;
    }
    return all;
}

// Each element name of a team row, in team order.
QStringList row(const PageModel& model, const QString& name) {
    QStringList cells;
    for (int t = 1; t <= 8; ++t)
        cells << texts(model, name + QString::number(t)).value(0, QStringLiteral("?"));
    return cells;
}

} // namespace

class TestTeamList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Each boat's total stands in its team's column, a team discard in
    // parentheses; the team table sums, averages and ranks.
    void teamColumnsAndTable() {
        TeamClass team({"2", "1", "2", "1", "1", "2", "", "9", "1"},
                       {{"DrProtokoll", 7}, {"KlHinweis", "Protest gegen 105 läuft."}});
        const std::optional<PageModel> pages = team.run(QStringLiteral("1"), 1);
        QVERIFY(pages);
        QCOMPARE(team.ui.texts(), QStringList());
        const Page& page = pages->pages.front();
        QCOMPARE(page.find(QStringLiteral("Title"))->text, QStringLiteral("Team-Ergebnis:  Laser"));
        QCOMPARE(page.find(QStringLiteral("Group:Team1"))->text,
                 QStringLiteral("Gesamtpunkte pro Boot und Team"));
        QStringList headings;
        for (int t = 1; t <= 8; ++t)
            headings << page.find(QStringLiteral("Head:Team%1").arg(t))->text;
        QCOMPARE(headings, (QStringList{"T 1", "T 2", "T 3", "T 4", "T 5", "T 6", "T 7", "T 8"}));
        // Team 1: 2, 4, 5 count, 9 is discarded; team 2: 1 and 3 count, 6
        // is discarded; boats 7 (no team) and 8 (team 9) take no part.
        QCOMPARE(texts(*pages, QStringLiteral("Team1")),
                 (QStringList{"", "2,0", "", "4,0", "5,0", "", "", "", "(9,0)"}));
        QCOMPARE(texts(*pages, QStringLiteral("Team2")),
                 (QStringList{"1,0", "", "3,0", "", "", "(6,0)", "", "", ""}));
        QCOMPARE(texts(*pages, QStringLiteral("SNr")),
                 (QStringList{"101", "102", "103", "104", "105", "106", "107", "108", "109"}));
        QCOMPARE(row(*pages, QStringLiteral("TeamSum")),
                 (QStringList{"11,0", "4,0", "", "", "", "", "", ""}));
        QCOMPARE(row(*pages, QStringLiteral("TeamMean")),
                 (QStringList{"3,7", "2,0", "", "", "", "", "", ""}));
        QCOMPARE(row(*pages, QStringLiteral("TeamRank")),
                 (QStringList{"2", "1", "", "", "", "", "", ""}));
        QCOMPARE(texts(*pages, QStringLiteral("TeamSum")), QStringList{"Gesamtpunkte pro Team"});
        QCOMPARE(texts(*pages, QStringLiteral("TeamMean")),
                 QStringList{"Punktedurchschnitt pro Team"});
        QCOMPARE(texts(*pages, QStringLiteral("TeamRank")), QStringList{"Rangfolge"});
        QCOMPARE(texts(*pages, QStringLiteral("TeamDiscards")), QStringList{"() = Team-Streicher"});
        QCOMPARE(texts(*pages, QStringLiteral("NotesText")),
                 QStringList{"Protest gegen 105 läuft."});
        // No race columns and no race data, though the class asks for them.
        for (const QString& name : {QStringLiteral("Points1"), QStringLiteral("Rank1"),
                                    QStringLiteral("RaceDataHead"), QStringLiteral("GesamtPk")})
            QVERIFY2(texts(*pages, name).isEmpty(), qPrintable(name));
        QCOMPARE(pages->setup.orientation, QPageLayout::Portrait);
        QCOMPARE(pages->setup.marginsMm, QMarginsF(10, 8, 10, 6));
    }

    // An English list has English rows under the team table.
    void englishTeamTable() {
        TeamClass team({"1", "1", "2", "2"});
        team.model.setLanguageOverride(ListLanguage::English);
        const std::optional<PageModel> pages = team.run(QStringLiteral("1"), 1);
        QVERIFY(pages);
        QCOMPARE(texts(*pages, QStringLiteral("TeamSum")), QStringList{"Total points per team"});
        QCOMPARE(texts(*pages, QStringLiteral("TeamMean")), QStringList{"Average points per team"});
        QCOMPARE(texts(*pages, QStringLiteral("TeamRank")), QStringList{"Team ranking"});
        QCOMPARE(texts(*pages, QStringLiteral("TeamDiscards")), QStringList{"() = team discard"});
    }

    void noDiscardNoteWithoutDiscards() {
        TeamClass team({"1", "1"});
        const std::optional<PageModel> pages = team.run(QStringLiteral("1"), 0);
        QVERIFY(pages);
        QCOMPARE(texts(*pages, QStringLiteral("Team1")), (QStringList{"1,0", "2,0"}));
        QVERIFY(texts(*pages, QStringLiteral("TeamDiscards")).isEmpty());
        QVERIFY(texts(*pages, QStringLiteral("NotesText")).isEmpty());
    }

    // A team class without teams: the warning once, then the list with an
    // empty team table.
    void warningWithoutTeams() {
        TeamClass team({"", "0", "9"});
        const std::optional<PageModel> pages = team.run(QStringLiteral("1"), 2);
        QVERIFY(pages);
        QCOMPARE(team.ui.texts(),
                 QStringList{"Die Klasse 1 ist als Teamwertung gekennzeichnet.\rDen Teams wurden "
                             "aber keine Boote zugeordnet!\rBitte nehmen Sie in der Funktion "
                             "\"Segler\" Teamzuordnungen vor."});
        QCOMPARE(texts(*pages, QStringLiteral("SNr")), (QStringList{"101", "102", "103"}));
        QCOMPARE(row(*pages, QStringLiteral("TeamSum")), QStringList(8, QString()));
        QCOMPARE(row(*pages, QStringLiteral("TeamRank")), QStringList(8, QString()));
    }

    // Discards that leave a team without a boat: the message, no list.
    void preCheckRefuses() {
        TeamClass team({"1", "1", "1", "2", "2"});
        QVERIFY(!team.run(QStringLiteral("1"), 2));
        QCOMPARE(team.ui.texts(),
                 QStringList{"Bei mindestens einem Team ist die Zahl der Boote des "
                             "Teams\rgleich oder kleiner als die Team-Streicher!\rBitte "
                             "reduzieren Sie die Anzahl der Streicher."});
    }
};

QTEST_MAIN(TestTeamList)
#include "tst_teamlist.moc"
