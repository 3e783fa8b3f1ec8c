#include "app/frame/helptopics.h"

#include <QHash>

namespace app {

QString helpTopic(WorkForm::Tab tab) {
    switch (tab) {
    case WorkForm::Klassen:
        return QStringLiteral("klassen.html");
    case WorkForm::Segler:
        return QStringLiteral("segler.html");
    case WorkForm::Gruppen:
        return QStringLiteral("gruppenwertung.html");
    case WorkForm::Finale:
        return QStringLiteral("meisterschaft-mit-finale.html");
    case WorkForm::Ergebnisse:
        return QStringLiteral("ergebnisse.html");
    case WorkForm::Wertung:
        return QStringLiteral("wertung.html");
    case WorkForm::WfProtokoll:
        return QStringLiteral("wf-protokoll.html");
    case WorkForm::Drucken:
        return QStringLiteral("drucken.html");
    case WorkForm::Stammdaten:
        return QStringLiteral("segler-stammdaten.html");
    case WorkForm::Clubs:
        return QStringLiteral("clubs.html");
    case WorkForm::Boote:
        return QStringLiteral("boote.html");
    default:
        return QStringLiteral("vindrella-hilfe.html");
    }
}

QString dialogHelpTopic(const QString& objectName) {
    static const QHash<QString, QString> topics = {
        {QStringLiteral("Option"), QStringLiteral("optionen.html")},
        {QStringLiteral("TMeldeImp"), QStringLiteral("meldedaten-import.html")},
        {QStringLiteral("TMeldeImpProt"), QStringLiteral("meldedaten-import.html#protokoll")},
        {QStringLiteral("Kaenguruh"), QStringLiteral("kaenguruh-start.html#dialog")},
        {QStringLiteral("DlgStartZt"), QStringLiteral("ergebnisse.html#startzeit")},
        {QStringLiteral("SeglerWahlZE"), QStringLiteral("ergebnisse.html#zieleinlauf")},
        {QStringLiteral("FormKlAuswahl"), QStringLiteral("klassen.html")},
        {QStringLiteral("DialogClub"), QStringLiteral("clubs.html")},
        {QStringLiteral("DialogBoot"), QStringLiteral("boote.html")},
        {QStringLiteral("DlgIniOrdner"), QStringLiteral("vindrella-hilfe.html#einstellungen")},
        {QStringLiteral("DlgStaCol"), QStringLiteral("segler-stammdaten.html#spalten")},
        {QStringLiteral("DlgStaSeCol"), QStringLiteral("segler-stammdaten.html#spalten")},
        {QStringLiteral("DlgGrup"), QStringLiteral("gruppenwertung.html#erste")},
    };
    return topics.value(objectName);
}

} // namespace app
