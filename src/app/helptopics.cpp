#include "app/helptopics.h"

namespace app {

QString helpTopic(WorkForm::Tab tab) {
    switch (tab) {
    case WorkForm::Klassen:
        return QStringLiteral("vindrella-hilfe.html#klassen");
    case WorkForm::Segler:
        return QStringLiteral("segler.html");
    case WorkForm::Ergebnisse:
        return QStringLiteral("ergebnisse.html");
    case WorkForm::Wertung:
        return QStringLiteral("vindrella-hilfe.html#wertung");
    case WorkForm::WfProtokoll:
        return QStringLiteral("wf-protokoll.html");
    case WorkForm::Drucken:
        return QStringLiteral("vindrella-hilfe.html#listen");
    case WorkForm::Stammdaten:
        return QStringLiteral("segler-stammdaten.html");
    case WorkForm::Clubs:
    case WorkForm::Boote:
        return QStringLiteral("vindrella-hilfe.html#clubs-boote");
    default:
        return QStringLiteral("vindrella-hilfe.html");
    }
}

} // namespace app
