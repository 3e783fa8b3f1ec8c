#include "output/classprintsettings.h"

#include "output/results/headingtexts.h"
#include "store/view.h"

#include <QVariant>

namespace output {

namespace {

void writeField(store::View& klass, const QList<int>& classes, const QString& field,
                const QVariant& value) {
    store::ViewStateGuard guard(klass);
    klass.setOrder(QString());
    klass.clearFilter();
    for (int classNumber : classes) {
        if (!klass.findKey({classNumber}))
            continue;
        if (klass.value(field) == value)
            continue;
        if (!klass.edit())
            continue;
        klass.setValue(field, value);
        if (!klass.post())
            klass.cancel();
    }
}

} // namespace

ClassPrintSettings readClassPrintSettings(store::View& klass, int classNumber) {
    ClassPrintSettings settings;
    if (!klass.isOpen())
        return settings;
    store::ViewStateGuard guard(klass);
    klass.setOrder(QString());
    klass.clearFilter();
    if (!klass.findKey({classNumber}))
        return settings;
    settings.resultStatus = resultStatus(klass.integer(QStringLiteral("Erg_Status")));
    settings.endOfList = klass.integer(QStringLiteral("DrProtokoll")) & 7;
    settings.note = klass.text(QStringLiteral("KlHinweis"));
    return settings;
}

void writeResultStatus(store::View& klass, const QList<int>& classes, int status) {
    writeField(klass, classes, QStringLiteral("Erg_Status"),
               QVariant(qint16(resultStatus(status))));
}

void writeEndOfList(store::View& klass, const QList<int>& classes, int bits) {
    writeField(klass, classes, QStringLiteral("DrProtokoll"), QVariant(qint16(bits & 7)));
}

void writeClassNote(store::View& klass, int classNumber, const QString& note) {
    writeField(klass, {classNumber}, QStringLiteral("KlHinweis"),
               QVariant(note.left(classNoteLength)));
}

} // namespace output
