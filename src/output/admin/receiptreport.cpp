#include "output/admin/receiptreport.h"

#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/table/listcolumns.h"
#include "output/table/textfilelines.h"

#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QLocale>

namespace output {

namespace {

const FontSpec plain{12, false, false};
constexpr double LineHeight = 24;
constexpr double ValueX = 230; // where the values stand beside their labels

QString fullName(const Person& person) {
    return (person.firstName.trimmed() + QLatin1Char(' ') + person.familyName.trimmed()).trimmed();
}

// The persons of the crew as far as the crew size reaches, each with a name.
QList<Person> crewOf(const EntryData& data, int crewSize) {
    QList<Person> crew{data.person(1)};
    for (int member = 2; member <= std::min(crewSize, 6); ++member) {
        const Person person = data.person(member);
        if (person.hasName())
            crew << person;
    }
    return crew;
}

} // namespace

std::optional<Report> receiptReport(const QString& key, const ListSettings& settings,
                                    const store::ClassTable& classes, store::RegattaViews& views,
                                    const QDate& today) {
    EntryData data(views);
    if (!data.find(key))
        return std::nullopt;
    auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
    const RegattaListOptions r = readRegattaListOptions(views.regatta);
    const int primary = field("PKl").toInt();
    const bool hasClass = store::ClassTable::isClassNumber(primary);
    const int crewSize = hasClass ? std::clamp(classes[primary].crewSize, 1, 6) : 1;

    Report report;
    report.page.marginsMm = QMarginsF(10, 10, 10, 10);
    report.title = QStringLiteral("Quittung ") + field("SNr");
    report.recordCount = 1;
    Band& band = report.detail;
    const double width = report.bodyWidth();
    double y = 40;
    auto line = [&](const QString& name, const QString& label, const QString& value) {
        band.addText(name + QStringLiteral("Label"), QRectF(40, y, ValueX - 44, LineHeight), label,
                     plain);
        band.addText(name, QRectF(ValueX, y, width - ValueX - 40, LineHeight), value, plain);
        y += LineHeight;
    };
    band.addText(QStringLiteral("Title"), QRectF(0, y, width, 36),
                 QStringLiteral("Bestätigung  /  Quittung"), FontSpec{18, true, false},
                 Qt::AlignCenter);
    y += 90;
    int member = 0;
    for (const Person& person : crewOf(data, crewSize)) {
        ++member;
        line(QStringLiteral("Crew%1").arg(member),
             member == 1 ? QStringLiteral("Die Mannschaft") : QString(), fullName(person));
        band.addText(QStringLiteral("Club%1").arg(member),
                     QRectF(width - 160, y - LineHeight, 120, LineHeight), person.club.trimmed(),
                     plain);
    }
    y += 30;
    const bool yachtAlone = r.yachtName && r.yachtNameOnly;
    if (yachtAlone) {
        line(QStringLiteral("Boat"), QStringLiteral("mit der Yacht"), field("YachtName"));
    } else {
        const QString sail =
            r.country ? field("Nat") + QLatin1Char(' ') + field("SNr") : field("SNr");
        line(QStringLiteral("Boat"), QStringLiteral("mit der Segel-Nr."), sail.trimmed());
        if (r.yachtName)
            band.addText(QStringLiteral("Yacht"),
                         QRectF(ValueX + 150, y - LineHeight, 300, LineHeight),
                         QStringLiteral("Yachtname:  ") + field("YachtName"), plain);
    }
    line(QStringLiteral("Date"), QStringLiteral("hat am"), r.regDatum.trimmed());
    line(QStringLiteral("Regatta"), QStringLiteral("an der Regatta"), r.regName.trimmed());
    line(QStringLiteral("Class"), QStringLiteral("in der Wertungsklasse"),
         hasClass ? classes[primary].name.trimmed() : QString());
    line(QStringLiteral("Took"), QStringLiteral("teilgenommen."), QString());
    y += 20;
    line(QStringLiteral("Fee"), QStringLiteral("An Meldegeld wurden"),
         decimalText(data.number(QStringLiteral("StGeld")), 2) +
             QStringLiteral("  Euro  bezahlt."));
    y += 20;
    const store::OrganisingClub& organizer = settings.organizer;
    line(QStringLiteral("Organizer"), QStringLiteral("Veranstalter :"),
         organizer.name.trimmed().left(40) + QStringLiteral(" / ") +
             organizer.abkuerzung.trimmed());
    y += 60;
    const QString town = organizer.ort.trimmed();
    band.addText(QStringLiteral("Place"), QRectF(40, y, 300, LineHeight),
                 town + QStringLiteral(", den ") +
                     germanLocale().toString(today, QLocale::ShortFormat),
                 plain);
    band.addText(QStringLiteral("SignatureLine"), QRectF(width - 300, y, 260, LineHeight),
                 QString(60, QLatin1Char('.')), FontSpec{10, false, false}, Qt::AlignCenter);
    band.addText(QStringLiteral("Signature"), QRectF(width - 300, y + LineHeight + 2, 260, 20),
                 QStringLiteral("Unterschrift  /  Stempel"), FontSpec{10, false, false},
                 Qt::AlignCenter);
    band.height = y + LineHeight + 30;
    report.pageHeader.enabled = false;
    report.columnHeader.enabled = false;
    report.summary.enabled = false;
    report.pageFooter.enabled = false;
    return report;
}

QStringList receiptKeysOfClass(store::RegattaViews& views, int n) {
    QStringList keys;
    EntryData data(views);
    for (store::RowId row : entriesOfPrimaryClasses(views, RegattaListOptions(), {n})) {
        data.setRow(row);
        keys << data.text(QStringLiteral("SSNr"));
    }
    return keys;
}

void warnWithoutOrganizerTown(const ListSettings& settings, store::Ui& ui) {
    if (!settings.organizer.ort.trimmed().isEmpty())
        return;
    ui.message(store::Icon::Warning,
               QStringLiteral("Der Ort des Veranstalters fehlt!\rBitte geben Sie unter "
                              "\"Optionen - Veranstalter\" den Ort des veranstaltenden Clubs "
                              "ein."),
               store::Buttons::Ok);
}

bool addReceipt(PageModel& model, const QString& key, const ListSettings& settings,
                const store::ClassTable& classes, store::RegattaViews& views, const QDate& today) {
    std::optional<Report> receipt = receiptReport(key, settings, classes, views, today);
    if (!receipt)
        return false;
    PageModel one = receipt->layout();
    model.title = model.pages.empty() ? one.title : QStringLiteral("Quittungen");
    if (model.pages.empty())
        model.setup = one.setup;
    for (Page& page : one.pages)
        model.pages.push_back(std::move(page));
    return true;
}

PageModel receiptPages(const QStringList& keys, const ListSettings& settings,
                       const store::ClassTable& classes, store::RegattaViews& views, store::Ui& ui,
                       const QDate& today, int* made) {
    PageModel model;
    if (!keys.isEmpty())
        warnWithoutOrganizerTown(settings, ui);
    int count = 0;
    for (const QString& key : keys) {
        try {
            store::StepGuard step(store::StepReceipt);
            if (addReceipt(model, key, settings, classes, views, today))
                ++count;
        } catch (const store::StoreError&) {
            store::showGeneralError(ui, store::StepReceipt);
        }
    }
    store::Step::reset();
    if (made)
        *made = count;
    return model;
}

} // namespace output
