#pragma once

// A regatta for the results web site: class 1 of two-person boats with long
// names, crews and clubs, scored over some races with codes and two
// discards; class 2 "Damen", a secondary class of every seventh boat;
// class 3 without results. Its content is gathered as the site gathers it.
#include "regattafixture.h"
#include "scriptedui.h"

#include "output/site/sitecontent.h"
#include "output/site/sitepages.h"

#include "scoring/classscoring.h"

#include <QDir>
#include <QFile>

struct SiteFixture {
    RegattaFixture tables;
    ScriptedUi ui;
    scoring::ClassScoring scoring{tables.views, ui};

    SiteFixture(int boats, int races) {
        tables.addClass(1, {{"KlName", QStringLiteral("Pirat")},
                            {"Msch_St", "2"},
                            {"Jahrgang", true},
                            {"Anz_Strei", 2},
                            {"Erg_Status", 1},
                            {"Gewert_Wf", QString(races, QLatin1Char('1')) +
                                              QString(15 - races, QLatin1Char('0'))}});
        tables.addClass(2, {{"KlName", QStringLiteral("Damen")}, {"Kl_Art", "S"}});
        tables.addClass(3, {{"KlName", QStringLiteral("Jollen")}, {"Gewert_Wf", "100000000000000"}});
        for (int boat = 1; boat <= boats; ++boat) {
            const QString sail = QString::number(10000 + boat * 7);
            const QStringList secondary =
                boat % 7 == 0 ? QStringList{QStringLiteral("2")} : QStringList{};
            const QString key = tables.addBoat(
                sail, 1,
                {{"StmName", QStringLiteral("Thiele-Wiesenthal%1").arg(boat % 10)},
                 {"StmVName", QStringLiteral("Anneliese-Maria")},
                 {"StmJG", "08"},
                 {"StmClub", "SCÜberl"},
                 {"StmDSV", "12345"},
                 {"VschName", QStringLiteral("Brandenburger")},
                 {"VschVName", QStringLiteral("Maximilian")},
                 {"VschJG", "10"},
                 {"VschClub", "SVWann"},
                 {"VschDSV", "23456"}},
                secondary);
            for (int race = 1; race <= races; ++race) {
                const int place = (boat - 1 + race * 17) % boats + 1;
                QVariantMap result;
                if (place % 23 == 5)
                    result["DNF"] = "DNF"; // the code field
                else if (place % 31 == 3)
                    result["DNF"] = "DNC";
                else
                    result["GesegRang"] = QString::number(place);
                tables.addRace(key, race, result);
            }
        }
        // A last boat that started once only and was disqualified for good.
        const QString last = tables.addBoat(QStringLiteral("99999"), 1,
                                            {{"VschName", QStringLiteral("Zweite")},
                                             {"VschClub", "SCZwei"}});
        for (int race = 1; race <= races; ++race)
            tables.addRace(last, race, {{"DNF", race == 1 ? "DNE" : "DNC"}});
    }

    output::SiteContent content(output::SiteRequest request = {}) {
        scoring.reloadSettings();
        return output::collectSiteContent(request, scoring, tables.views, ui);
    }

    static QString page(const std::vector<output::SiteFile>& files, const QString& path) {
        for (const output::SiteFile& file : files)
            if (file.path == path)
                return QString::fromUtf8(file.bytes);
        return QString();
    }

    // Writes the pages into a folder (the workbook is left out).
    static bool write(const std::vector<output::SiteFile>& files, const QString& folder) {
        for (const output::SiteFile& file : files) {
            const QString path = QDir(folder).filePath(file.path);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size())
                return false;
        }
        return true;
    }
};
