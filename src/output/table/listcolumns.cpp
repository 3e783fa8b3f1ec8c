/*
 * Reads the regatta record into RegattaListOptions and derives from it, together with a class
 * slot, which columns a list of that class gets. readRegattaListOptions comes first; its result
 * feeds columnSwitches once per class.
 */
#include "output/table/listcolumns.h"

#include "store/classtable.h"
#include "store/view.h"

#include <algorithm>

namespace output {

RegattaListOptions readRegattaListOptions(store::View& regatta) {
    RegattaListOptions o;
    // A closed or empty view gives the defaults, with hasRecord false; only the first record is
    // read.
    if (!regatta.isOpen() || regatta.isEmpty())
        return o;
    regatta.first();
    auto flag = [&](const char* field) { return regatta.boolean(QString::fromLatin1(field)); };
    auto text = [&](const char* field) { return regatta.text(QString::fromLatin1(field)); };
    o.hasRecord = true;
    o.regName = text("RegName");
    o.regDatum = text("RegDatum");
    o.wfLeiter = text("WfLeiter");
    o.schiedsrName = text("SchiedsrName");
    o.country = flag("Land");
    o.yachtName = flag("YachtNa_SNr");
    o.yachtNameOnly = flag("YNameListe");
    o.hullNumber = flag("ResB5");
    o.hullNumberOnly = flag("ResB6");
    o.dsvSuppressed = flag("DSV");
    o.jury = flag("Schiedsrichter");
    o.individualYardstick = flag("IndYstK");
    o.longBirthDate = flag("JGLang");
    o.entryCards = flag("MeldeKarte");
    o.instructions = flag("SegelAnw");
    o.crewSideBySide = flag("NamenNeben");
    // A stored 7 becomes 5 and a negative value becomes 0.
    o.secondaryScorings = std::clamp(regatta.integer(QStringLiteral("KombiWert")), 0, 5);
    o.checkInMarks = flag("CheckIn");
    const int structure = text("NamenStrukt").trimmed().toInt();
    // Any other value, including an empty field (toInt gives 0), falls back to 1.
    o.nameStructure = structure == 2 || structure == 3 ? structure : 1;
    o.groupKind = regatta.integer(QStringLiteral("GrupArt"));
    o.htmlExtendedHeading = flag("HTM_KopfErweit");
    // The field names are matched by index to htmlItems, so this order must stay that of the nine
    // items listed in the header.
    const char* items[] = {"HTM_Club",    "HTM_Veranst", "HTM_ErgKl", "ResB1", "HTM_PktSyst",
                           "HTM_WertArt", "HTM_WFLTR",   "HTM_Jury",  "ResB2"};
    for (size_t i = 0; i < o.htmlItems.size(); ++i)
        o.htmlItems[i] = flag(items[i]);
    return o;
}

ColumnSwitches columnSwitches(const RegattaListOptions& options, const store::ClassSlot& slot) {
    ColumnSwitches s;
    // When boats are shown only by yacht name or hull number, the country and sail number columns
    // are both dropped.
    s.country = options.country && !options.boatNameAlone();
    s.sailNumber = !options.boatNameAlone();
    s.boatName = options.yachtName || options.hullNumber;
    s.boatNameIsYacht = options.yachtName;
    s.birthYears = slot.jahrgang;
    s.dsv = !options.dsvSuppressed;
    s.boatColumns = slot.scoringKind() != store::ScoringKind::Class || slot.kangaroo;
    // A crew size outside 1 to 6 is pulled to the nearest end, so 0 counts as one person.
    s.crewSize = std::clamp(slot.crewSize, 1, 6);
    return s;
}

} // namespace output
