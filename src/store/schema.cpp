/*
 * Builds the fixed layouts of the nine tables and hands them out by TableId from one static list
 * that is built on first use. Each layout is a list of field definitions in file order, with an
 * optional primary key and named secondary orders. TableLayout keeps two hashes from field name to
 * position. buildIndex rebuilds both whenever the field list is set, so name lookups stay in step
 * with fields_. Helpers in the anonymous namespace assemble each table: person() repeats six
 * fields under a prefix, and points() marks the computed fields. withExtraFields returns a widened
 * copy and leaves the shared static layouts untouched.
 */
#include "store/schema.h"

namespace store {

TableLayout::TableLayout(QString name, QString letter, QList<FieldDef> fields,
                         QStringList primaryKey, QList<OrderDef> orders)
    : name_(std::move(name)), letter_(std::move(letter)), fields_(std::move(fields)),
      primaryKey_(std::move(primaryKey)), orders_(std::move(orders)) {
    // The indexes are built only once every member has been moved in. A default-constructed layout
    // never runs this, so its fieldIndex finds nothing and returns -1.
    buildIndex();
}

void TableLayout::buildIndex() {
    // Both hashes are cleared first, so a rebuild on a copy starts from the current field list
    // alone.
    index_.clear();
    exactIndex_.clear();
    for (int i = 0; i < fields_.size(); ++i) {
        // QHash::insert replaces an existing entry, so a later field whose name repeats an earlier
        // one wins. For example, "Club" followed by an extra "CLUB" maps the lower-case key "club"
        // to the second position.
        index_.insert(fields_[i].name.toLower(), i);
        exactIndex_.insert(fields_[i].name, i);
    }
}

// The exact spelling is tried first and the lower-cased name second. For example, "SSNr" hits
// exactIndex_ directly in Segler, while "ssnr" misses it and is found through index_ at position
// 0.
int TableLayout::fieldIndex(const QString& name) const {
    // Most callers spell the name as the layout does: spare them the lowering.
    const auto exact = exactIndex_.constFind(name);
    if (exact != exactIndex_.constEnd())
        return *exact;
    // Absent names fall through to the default of -1, and callers must check for it before calling
    // field().
    return index_.value(name.toLower(), -1);
}

// A linear scan that returns the first case-insensitive match. For example, "yachtname" finds the
// Segler order stored as "YACHTNAME". The pointer points into orders_, so it stays valid only as
// long as this layout does; for layouts from tableLayout, that is the rest of the run.
const OrderDef* TableLayout::order(const QString& name) const {
    for (const OrderDef& o : orders_)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

TableLayout TableLayout::withExtraFields(const QList<FieldDef>& extra) const {
    // The copy keeps the name, letter, key and orders, but its hashes still describe only the old
    // field list.
    TableLayout copy = *this;
    // Appended fields take positions after the existing ones, so earlier indexes do not move. For
    // example, Clubs has five fields, and the first extra becomes index 5.
    copy.fields_ += extra;
    // Without this rebuild, fieldIndex on the copy would never find the extra fields.
    copy.buildIndex();
    return copy;
}

namespace {

// Single-letter aliases keep the table lists below compact; they are used only in this file.
constexpr FieldType T = FieldType::Text;
constexpr FieldType I = FieldType::Int16;
constexpr FieldType B = FieldType::Bool;
constexpr FieldType F = FieldType::Float;

// Width is kept only for text fields and forced to 0 for every other type, so f("X", I, 5) has
// width 0. Name and caption are decoded as UTF-8 because some captions, such as "St´mann-Name",
// hold non-ASCII characters.
FieldDef f(const char* name, FieldType type, int width = 0, const char* caption = "") {
    return {QString::fromUtf8(name), type, type == FieldType::Text ? width : 0,
            QString::fromUtf8(caption)};
}

// A text field the scoring run fills with points: stored as computed.
FieldDef points(const char* name, int width, const char* caption = "") {
    FieldDef field = f(name, FieldType::Text, width, caption);
    field.computed = true;
    return field;
}

// The six fields of one person's name, birth, club and federation number.
QList<FieldDef> person(const char* prefix, int nameWidth, const char* nameCaption = "") {
    // The lambda yields prefix plus suffix as UTF-8 bytes, which f decodes again. The temporary
    // byte array lives until the end of the return statement, so the pointer f receives stays
    // valid.
    const QString p = QString::fromUtf8(prefix);
    auto n = [&](const char* suffix) { return (p + QLatin1String(suffix)).toUtf8(); };
    // Only the name field takes the caller's width and caption; the other five have fixed widths
    // 15, 2, 8, 8 and 5 and no caption. For example, prefix "Vsch" gives VschName, VschVName,
    // VschJG, VschJGL, VschClub and VschDSV.
    return {f(n("Name"), T, nameWidth, nameCaption),
            f(n("VName"), T, 15),
            f(n("JG"), T, 2),
            f(n("JGL"), T, 8),
            f(n("Club"), T, 8),
            f(n("DSV"), T, 5)};
}

// A single record of group-wide data with neither primary key nor secondary orders.
TableLayout regatta() {
    return TableLayout("Regatta", "R",
                       {f("RegName", T, 40),
                        f("RegDatum", T, 18),
                        f("WfLeiter", T, 30),
                        f("Schiedsrichter", B),
                        f("SchiedsrName", T, 30),
                        f("Land", B),
                        f("LastLK", T, 3),
                        f("YachtNa_SNr", B),
                        f("YNameListe", B),
                        f("IndYstK", B),
                        f("JGLang", B),
                        f("KombiWert", I),
                        f("CheckIn", B),
                        f("MeldeKarte", B),
                        f("SegelAnw", B),
                        f("Wind", T, 1),
                        f("Bahn", T, 1),
                        f("NamenStrukt", T, 1),
                        f("NamenNeben", B),
                        f("MarginsErweit", B),
                        f("TopMargin", F),
                        f("BottomMargin", F),
                        f("Grafik", B),
                        f("GrafikName", T, 30),
                        f("GrafikForm", T, 1),
                        f("GrupArt", I),
                        f("GrupZahl", I),
                        f("GrupPaare", I),
                        f("GrupGoldZahl", I),
                        f("GrupGoldKlNr", I),
                        f("GrupSilberKlNr", I),
                        f("GrupWfn", B),
                        f("DSV", B),
                        f("Sprache", T, 8),
                        f("HTM_KopfErweit", B),
                        f("HTM_Club", B),
                        f("HTM_ErgKl", B),
                        f("HTM_Veranst", B),
                        f("HTM_WFLTR", B),
                        f("HTM_Jury", B),
                        f("HTM_PktSyst", B),
                        f("HTM_WertArt", B),
                        f("ReserveS", I),
                        f("ResB", B),
                        f("ResB1", B),
                        f("ResB2", B),
                        f("ResB3", B),
                        f("ResB4", B),
                        f("ResB5", B),
                        f("ResB6", B),
                        f("ResA1", T, 1),
                        f("ResA5", T, 5),
                        f("ResA20", T, 20),
                        f("RegBemerk", T, 250)});
}

// Keyed on KlNr alone, with no secondary orders.
TableLayout klassen() {
    return TableLayout("Klassen", "K",
                       {f("KlNr", I),           f("KlName", T, 25),   f("Wert_Art", T, 1),
                        f("W_Art", T, 25),      f("Erg_Art", T, 1),   f("E_Art", T, 15),
                        f("Pkt_System", T, 3),  f("RL_Wert", B),      f("Q_Fakt", F),
                        f("Msch_St", T, 1),     f("Jahrgang", B),     f("Kl_Art", T, 1),
                        f("GR_Wert", B),        f("Anz_Segler", I),   f("ZtVersatz", T, 30),
                        f("StartZeit", T, 120), f("Gewert_Ok", T, 1), f("Gewert_Wf", T, 15),
                        f("Anz_Strei", I),      f("PrimWert", B),     f("Erg_Status", I),
                        f("DrProtokoll", I),    f("WeDetails", I),    f("ReserveB", B),
                        f("ReserveS", I),       f("ReserveF", F),     f("ReserveA5", T, 5),
                        f("KlHinweis", T, 250)},
                       {"KlNr"});
}

TableLayout segler() {
    // The list is assembled in three parts so that the two person blocks sit between the helmsman
    // fields and the boat fields. Because this order is the file order, moving any field shifts
    // the index of every field after it.
    QList<FieldDef> fields = {f("SSNr", T, 22),
                              f("LNr", I),
                              f("Nat", T, 3, "Land"),
                              f("SNr", T, 10, "Segel-Nr"),
                              f("YachtName", T, 16, "Name der Yacht"),
                              f("StmName", T, 20, "St´mann-Name"),
                              f("StmVName", T, 15, "Vorname"),
                              f("StmJG", T, 2, "JG"),
                              f("StmJGL", T, 8, "Geb-Tag"),
                              f("StmClub", T, 8, "Club"),
                              f("StmDSV", T, 5, "DSV")};
    // The captions are what tell the two person blocks apart.
    fields += person("Vsch", 20, "Vorsch-Name");
    fields += person("Vsch2", 20, "3. Mann-Name");
    fields += {f("Boot", T, 30, "Boot"),
               f("Ystck", T, 3, "Yst"),
               f("YstckK", T, 2, "YK"),
               f("YKGrund", T, 16, "YK-Grund"),
               f("ILC", F),
               f("GPH", F),
               f("PLT", F),
               f("PLD", F),
               f("PKl", T, 2, "P"),
               f("SavePKl", T, 2),
               f("SK1", T, 2, "S1"),
               f("SK2", T, 2, "S2"),
               f("SK3", T, 2, "S3"),
               f("SK4", T, 2, "S4"),
               f("SK5", T, 2, "S5"),
               f("QualRg", I),
               f("Gruppe", T, 1),
               f("StGeld", F),
               f("ZArt", T, 1, "Z-Art"),
               f("MeldeKarte", B),
               f("SegelAnw", B),
               f("CheckIn", B),
               f("Count", I),
               f("BerechRg", T, 3),
               f("GesegRg", T, 3, "Rang"),
               f("GestopZt", T, 8, "Gestop Zeit"),
               f("GesegZt", T, 8, "Geseg Zeit"),
               f("Tage", T, 1, "Team"),
               f("StartZt", T, 8, "Startzeit"),
               f("ZielZt", T, 8, "Zielzeit"),
               f("BerechZt", T, 8),
               points("WfPk", 5),
               f("WiedGutPk", T, 5, "W´GutPkt"),
               f("DNF", T, 3, "DNF.."),
               f("GesamtRg", I),
               points("GesamtPk", 5),
               points("RLPk", 6, "RLPk"),
               f("Sort", T, 20),
               f("StmStrasse", T, 30, "Steuermann-Strasse"),
               f("StmPLZOrt", T, 30, "PLZ / Ort"),
               f("StmTel", T, 16, "Telefon"),
               f("StmEMail", T, 35, "E-Mail"),
               f("Sonstiges", T, 12),
               f("Reserve", T, 5),
               f("ReserveB", B),
               f("ReserveS", I)};
    // Each order sorts on a single field. Most order names are upper case while PKl is not;
    // order() ignores case, so either spelling finds them.
    return TableLayout("Segler", "S", fields, {"SSNr"},
                       {{"PKl", {"PKl"}},
                        {"YACHTNAME", {"YachtName"}},
                        {"SONSTIGES", {"Sonstiges"}},
                        {"COUNT", {"Count"}},
                        {"GESEGRG", {"GesegRg"}},
                        {"SORT", {"Sort"}}});
}

// The primary key is compound, SSNr then Wfx, so one row exists per entry and per Wfx. WfPkt is
// computed with a usual width of 9.
TableLayout ergeb() {
    return TableLayout("Ergeb", "E",
                       {f("SSNr", T, 22), f("Wfx", I), f("Wf", I), f("Nat", T, 3), f("SNr", T, 10),
                        f("GesegRang", T, 3), f("BerechRang", T, 3), f("GestopZeit", T, 8),
                        f("GesegZeit", T, 8), f("Tage", T, 1), f("StartZeit", T, 8),
                        f("ZielZeit", T, 8), f("BerechZeit", T, 8), points("WfPkt", 9),
                        f("WiedgutPkt", T, 5), f("DNF", T, 3), f("PKlGr", T, 2), f("Reserve", T, 8),
                        f("ReserveS", I)},
                       {"SSNr", "Wfx"}, {{"Wf", {"Wf"}}});
}

// Keyed on KlWf. PkDnf and PkDna are computed fields, while PkDns is plain text.
TableLayout wf() {
    return TableLayout("Wf", "W",
                       {f("KlWf", T, 6),
                        f("KlNr", T, 2),
                        f("WfNr", T, 2),
                        f("WfArt", T, 11, "Wf-Status"),
                        f("StartDatum", T, 10, "Wf-Datum"),
                        f("WfStart", T, 5, "Start"),
                        f("EndeDatum", T, 10),
                        f("ZielErster", T, 5, "Ziel 1."),
                        f("WfEnde", T, 5, "Ende"),
                        f("WindStaerke", T, 5, "Wind (Bft)"),
                        f("WindSt", T, 5, "Wind (m/s)"),
                        f("WindStKmh", T, 5),
                        f("WindStKn", T, 5, "Wind (kn)"),
                        f("WindRichtung", T, 5, "Wd-Richt."),
                        f("BahnLaenge", T, 6, "Bahn (sm)"),
                        f("BahnL", T, 6, "Bahn (km)"),
                        f("StromG", T, 5, "Strom (km/h)"),
                        f("MGeschw", T, 5, "Geschw. (kn)"),
                        f("SegGemeldet", T, 3, "gemeldet"),
                        f("SegGestartet", T, 3, "gestartet"),
                        f("SegGezeitet", T, 3, "gezeitet"),
                        points("PkDnf", 5),
                        points("PkDna", 5),
                        f("PkDns", T, 5),
                        f("Reserve", T, 5),
                        f("WfBemerkung", T, 250)},
                       {"KlWf"});
}

TableLayout crew() {
    // SSNr followed by three person blocks gives 19 fields, none of them with a caption.
    QList<FieldDef> fields = {f("SSNr", T, 22)};
    fields += person("Crew4", 20);
    fields += person("Crew5", 20);
    fields += person("Crew6", 20);
    return TableLayout("Crew", "C", fields, {"SSNr"});
}

// Clubs, Boote and Stamm get an empty letter, unlike the six tables of groupTables().
TableLayout clubs() {
    return TableLayout("Clubs", "",
                       {f("ClubIndex", T, 10), f("Club", T, 8), f("DSVNr", T, 5),
                        f("ClubName", T, 65), f("Bemerkung", T, 50)},
                       {"ClubIndex"});
}

TableLayout boote() {
    return TableLayout("Boote", "",
                       {f("BootIndex", T, 32), f("Aktiv", T, 1), f("Boot", T, 30),
                        f("Ystick", T, 3), f("Yst", I), f("AB", T, 2), f("Def", T, 10),
                        f("Kategorie", T, 20), f("Bemerkung", T, 50)},
                       {"BootIndex"});
}

TableLayout stamm() {
    // Here SSNr has width 10, against 22 in Segler, Ergeb and Crew.
    QList<FieldDef> fields = {f("IndName", T, 35),   f("StmName", T, 20), f("StmVName", T, 15),
                              f("SSNr", T, 10),      f("Nat", T, 3),      f("SNr", T, 10),
                              f("YachtName", T, 16), f("StmJG", T, 2),    f("StmJGL", T, 8),
                              f("StmClub", T, 8),    f("StmDSV", T, 5)};
    fields += person("Vsch", 20);
    fields += person("Vsch2", 20);
    fields +=
        {f("Boot", T, 30),    f("Ystck", T, 3),     f("YstckK", T, 2),      f("YKGrund", T, 16),
         f("GPH", F),         f("ILC", F),          f("StmStrasse", T, 30), f("StmPLZOrt", T, 30),
         f("StmTel", T, 16),  f("StmEMail", T, 35), f("Sonstiges", T, 12),  f("RegDatum", T, 18),
         f("RegName", T, 40), f("KlName", T, 25),   f("Reserve", T, 5),     f("ReserveB", B),
         f("ReserveS", I)};
    // 40 fields in all, with no primary key and no orders.
    return TableLayout("Stamm", "", fields);
}

} // namespace

// The list is built on the first call, in the declaration order of TableId, so int(id) indexes it
// directly. For example, TableId::Segler is 2 and selects segler(). A new table must take the same
// position in both the enum and this list.
const TableLayout& tableLayout(TableId id) {
    static const QList<TableLayout> layouts = {regatta(), klassen(), segler(), ergeb(), wf(),
                                               crew(),    clubs(),   boote(),  stamm()};
    return layouts[int(id)];
}

// Clubs, Boote and Stamm are left out; callers iterate this list to handle every table of a group.
const QList<TableId>& groupTables() {
    static const QList<TableId> ids = {TableId::Regatta, TableId::Klassen, TableId::Segler,
                                       TableId::Ergeb,   TableId::Wf,      TableId::Crew};
    return ids;
}

} // namespace store
