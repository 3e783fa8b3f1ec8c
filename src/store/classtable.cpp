#include "store/classtable.h"

#include "store/table.h"
#include "store/view.h"

#include <algorithm>

namespace store {

namespace {

// The one letter of a kind field, upper case; 0 when it holds no single letter.
char16_t kindLetter(const QString& text) {
    const QStringView letter = QStringView(text).trimmed();
    return letter.size() == 1 ? letter.front().toUpper().unicode() : 0;
}

} // namespace

ScoringKind scoringKindOf(const QString& letter) {
    switch (kindLetter(letter)) {
    case u'K':
        return ScoringKind::Class;
    case u'Y':
        return ScoringKind::Yardstick;
    case u'S':
        return ScoringKind::YardstickCurrent;
    case u'I':
        return ScoringKind::OrcTimeOnTime;
    case u'G':
        return ScoringKind::OrcTimeOnDistance;
    default:
        return ScoringKind::Unknown;
    }
}

ResultKind resultKindOf(const QString& letter) {
    switch (kindLetter(letter)) {
    case u'R':
        return ResultKind::Places;
    case u'Z':
        return ResultKind::StoppedTime;
    case u'U':
        return ResultKind::ClockTime;
    case u'S':
        return ResultKind::IndividualStart;
    default:
        return ResultKind::Unknown;
    }
}

bool isKangarooKind(const QString& wArt) {
    return wArt.trimmed() == QStringLiteral("Känguruh-Start");
}

ClassSlot& ClassTable::operator[](int n) {
    if (!isClassNumber(n)) {
        none_ = ClassSlot();
        return none_;
    }
    return slots_[n];
}

const ClassSlot& ClassTable::operator[](int n) const {
    static const ClassSlot empty;
    return isClassNumber(n) ? slots_[n] : empty;
}

void ClassTable::clear(int n) {
    if (isClassNumber(n))
        slots_[n] = ClassSlot();
}

void ClassTable::clearAll() {
    slots_.fill(ClassSlot());
}

namespace {

// Reads one class record into its slot. Positions are looked up once per
// table, not once per value.
class ClassRecordReader {
public:
    explicit ClassRecordReader(const TableLayout& layout) : layout_(layout) {}

    void read(const Row& row, ClassSlot& s) const {
        s.exists = true;
        s.name = text(row, klName_);
        s.wertArt = letters(row, wertArt_);
        s.kangaroo = isKangarooKind(text(row, wArt_));
        s.ergArt = letters(row, ergArt_);
        s.pktSystem = letters(row, pktSystem_);
        s.rlWert = value(row, rlWert_).toBool();
        s.qFakt = value(row, qFakt_).toDouble();
        s.crewSize = integer(row, mschSt_);
        s.jahrgang = value(row, jahrgang_).toBool();
        s.entryCount = integer(row, anzSegler_);
        s.klArt = letters(row, klArt_);
        s.primWert = value(row, primWert_).toBool();
        s.anzStrei = integer(row, anzStrei_);
        s.team = integer(row, reserveS_) != 0;
        s.groupScored = value(row, grWert_).toBool();
        s.finalSeries = value(row, reserveB_).toBool();
        s.scored = letters(row, gewertOk_) == QLatin1String("J");
        s.rules = parseRacingRules(text(row, rules_));
    }
    int number(const Row& row) const { return integer(row, klNr_); }

private:
    int field(const char* name) const { return layout_.fieldIndex(QLatin1String(name)); }
    static QVariant value(const Row& row, int field) {
        return field < 0 || field >= row.size() ? QVariant() : row.at(field);
    }
    static QString text(const Row& row, int field) { return value(row, field).toString(); }
    static QString letters(const Row& row, int field) {
        return text(row, field).trimmed().toUpper();
    }
    // Numbers typed as text read as the View does: 0 when they are none.
    static int integer(const Row& row, int field) {
        const QVariant v = value(row, field);
        if (v.typeId() == QMetaType::QString)
            return v.toString().trimmed().toInt();
        return v.toInt();
    }

    const TableLayout& layout_;
    const int klNr_ = field("KlNr"), klName_ = field("KlName"), wertArt_ = field("Wert_Art"),
              wArt_ = field("W_Art"), ergArt_ = field("Erg_Art"), pktSystem_ = field("Pkt_System"),
              rlWert_ = field("RL_Wert"), qFakt_ = field("Q_Fakt"), mschSt_ = field("Msch_St"),
              jahrgang_ = field("Jahrgang"), anzSegler_ = field("Anz_Segler"),
              klArt_ = field("Kl_Art"), primWert_ = field("PrimWert"),
              anzStrei_ = field("Anz_Strei"), reserveS_ = field("ReserveS"),
              grWert_ = field("GR_Wert"), reserveB_ = field("ReserveB"),
              gewertOk_ = field("Gewert_Ok"), rules_ = layout_.fieldIndex(racingRulesColumn);
};

} // namespace

void ClassTable::reload(const View& klass) {
    clearAll();
    if (klass.isOpen() && klass.table())
        reload(*klass.table());
}

void ClassTable::reload(const Table& klassen) {
    clearAll();
    const ClassRecordReader reader(klassen.layout());
    klassen.forEachRow([&](RowId, const Row& row) {
        const int n = reader.number(row);
        if (isClassNumber(n))
            reader.read(row, slots_[n]);
    });
}

int ClassTable::largestCrewSize() const {
    int largest = 0;
    for (int n = 1; n < Slots; ++n)
        if (slots_[n].exists)
            largest = std::max(largest, slots_[n].crewSize);
    return largest;
}

} // namespace store
