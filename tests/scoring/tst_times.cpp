#include "scoring/numbertexts.h"
#include "scoring/times.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using namespace scoring;

namespace {

const QString negativeTimeText = QStringLiteral(
    "Die errechnete gesegelte Zeit hat einen negativen Wert!\rDie gesegelte Zeit wurde deshalb "
    "auf 00:00:00 gesetzt!\r\rBitte überprüfen Sie die eingegebene Zielzeit des Seglers und\rdie "
    "Startzeit bzw. den Zeitversatz für diese Klasse und Wettfahrt.");

QString capText(const QString& seconds, int race, const QString& sailNumber) {
    return QStringLiteral("Die Berechnete Zeit von  ") + seconds +
           QStringLiteral("  Sekunden in der WF  ") + QString::number(race) +
           QStringLiteral("  der Segel-Nr  ") + sailNumber +
           QStringLiteral("  ergibt mehr als 99 Stunden. \rDie Stundenzahl der Berechneten Zeit "
                          "darf nicht dreistellig sein!\rDie Berechnete Zeit vergrößert sich u. a. "
                          "durch eine Yardstickzahl < 100.\r\rAchtung, die Berechnete Zeit wird "
                          "auf  99:59:59  begrenzt!");
}

// Start times of a class for races 1 to 3; the rest of the text is missing.
const QString classStarts = QStringLiteral("00:10:0014:00:0000:05:00");

} // namespace

class TestTimes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(u','); }
    void init() { setNegativeTimeMessageArmed(false); }

    void toSeconds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::newRow("full") << "01:02:03" << 3723;
        QTest::newRow("blanks for leading zeros") << " 1: 2: 3" << 3723;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("untouched mask") << "  :  :" << 0;
        QTest::newRow("longest") << "99:59:59" << 359999;
        QTest::newRow("three hour digits") << "100:00:00" << 360000;
        QTest::newRow("parts not range-checked") << "00:60:75" << 3675;
    }
    void toSeconds() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(scoring::toSeconds(text), seconds);
    }

    void toTimeText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("full") << 3723 << "01:02:03";
        QTest::newRow("longest") << 359999 << "99:59:59";
        QTest::newRow("100 hours") << 360000 << "100:00:00";
        QTest::newRow("negative") << -5 << "00:00:00";
    }
    void toTimeText() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(scoring::toTimeText(seconds), text);
    }

    void elapsed_data() {
        QTest::addColumn<QString>("resultKind");
        QTest::addColumn<int>("race");
        QTest::addColumn<QString>("ownStart");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<int>("messages");
        QTest::newRow("stopwatch with offset") << "Z" << 1 << ""
                                               << "01:25:30" << true << "01:15:30" << 0;
        QTest::newRow("clock time") << "U" << 2 << ""
                                    << "15:01:02" << true << "01:01:02" << 0;
        QTest::newRow("finish before start, armed") << "U" << 2 << ""
                                                    << "13:59:00" << true << "00:00:00" << 1;
        QTest::newRow("finish before start, not armed") << "U" << 2 << ""
                                                        << "13:59:00" << false << "00:00:00" << 0;
        QTest::newRow("finish at start") << "U" << 2 << ""
                                         << "14:00:00" << true << "00:00:00" << 0;
        QTest::newRow("race beyond the stored starts") << "Z" << 9 << ""
                                                       << "99:59:59" << true << "99:59:59" << 0;
        QTest::newRow("individual start") << "S" << 1 << "10:30:00"
                                          << "11:00:05" << true << "00:30:05" << 0;
        QTest::newRow("individual start missing") << "S" << 1 << "  :  :"
                                                  << "11:00:05" << true << "" << 0;
        QTest::newRow("no stop time") << "Z" << 1 << ""
                                      << "" << true << "" << 0;
        QTest::newRow("untouched stop mask") << "Z" << 1 << ""
                                             << "  :  :" << true << "" << 0;
        QTest::newRow("finishing places") << "R" << 1 << ""
                                          << "01:25:30" << true << "" << 0;
    }
    void elapsed() {
        QFETCH(QString, resultKind);
        QFETCH(int, race);
        QFETCH(QString, ownStart);
        QFETCH(QString, stop);
        QFETCH(bool, armed);
        QFETCH(QString, elapsed);
        QFETCH(int, messages);
        ScriptedUi ui;
        setNegativeTimeMessageArmed(armed);
        const TimeText start =
            startTimeFor(store::resultKindOf(resultKind), classStarts, race, ownStart);
        QCOMPARE(elapsedTime(start, stop, ui), elapsed);
        QCOMPARE(ui.messages.size(), messages);
        if (messages) {
            QCOMPARE(ui.lastText(), negativeTimeText);
            QCOMPARE(ui.messages[0].icon, store::Icon::Error);
            QCOMPARE(ui.messages[0].buttons, store::Buttons::Ok);
        }
    }

    void negativeTimeMessageOncePerBatch() {
        ScriptedUi ui;
        const QString start = QStringLiteral("14:00:00");
        setNegativeTimeMessageArmed(true);
        elapsedTime(start, QStringLiteral("14:30:00"), ui);
        QVERIFY(negativeTimeMessageArmed()); // only a negative result disarms
        elapsedTime(start, QStringLiteral("13:59:00"), ui);
        elapsedTime(start, QStringLiteral("13:00:00"), ui);
        QCOMPARE(ui.texts(), QStringList{negativeTimeText});
        QVERIFY(!negativeTimeMessageArmed());

        // Armed by a batch without negative times, the message waits for
        // the next negative result, even one met while loading for scoring.
        setNegativeTimeMessageArmed(true);
        elapsedTime(start, QStringLiteral("15:00:00"), ui);
        elapsedTime(start, QStringLiteral("12:00:00"), ui);
        QCOMPARE(ui.messages.size(), 2);
    }

    void yardstickCorrection() {
        QCOMPARE(effectiveYardstick(110, 2, true), 112);
        QCOMPARE(effectiveYardstick(110, -9, true), 101);
        QCOMPARE(effectiveYardstick(110, 2, false), 110);
    }

    void corrected_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("yardstick");
        QTest::addColumn<float>("factor"); // TMF for "I", PLT for "G", current factor for "S"
        QTest::addColumn<float>("pld");
        QTest::addColumn<float>("length");
        QTest::addColumn<float>("current");
        QTest::addColumn<int>("corrected");
        QTest::addColumn<QString>("capped"); // seconds named in the warning, empty: none

        QTest::newRow("class scoring") << "K" << 3600 << 110 << 0.f << 0.f << 0.f << 0.f << 0 << "";
        QTest::newRow("yardstick") << "Y" << 3600 << 110 << 0.f << 0.f << 0.f << 0.f << 3273 << "";
        QTest::newRow("yardstick corrected +2")
            << "Y" << 3600 << 112 << 0.f << 0.f << 0.f << 0.f << 3214 << "";
        // 2 / 80 * 100 is 2.5 in single precision (rounded to even), a
        // little more in double precision.
        QTest::newRow("yardstick single-precision half")
            << "Y" << 2 << 80 << 0.f << 0.f << 0.f << 0.f << 2 << "";
        QTest::newRow("yardstick zero time")
            << "Y" << 0 << 110 << 0.f << 0.f << 0.f << 0.f << 0 << "";
        QTest::newRow("yardstick 50, 50 hours")
            << "Y" << 180000 << 50 << 0.f << 0.f << 0.f << 0.f << 359999 << "360000";
        QTest::newRow("current") << "S" << 7200 << 100 << 1.f << 0.f << 10.f << 2.f << 12000 << "";
        QTest::newRow("current, factor 0,75")
            << "S" << 7200 << 100 << 0.75f << 0.f << 10.f << 2.f << 10286 << "";
        QTest::newRow("current, uneven values")
            << "S" << 5400 << 95 << 0.85f << 0.f << 8.5f << 1.5f << 7334 << "";
        QTest::newRow("no current is plain yardstick")
            << "S" << 3723 << 100 << 1.f << 0.f << 10.f << 0.f << 3723 << "";
        QTest::newRow("current, zero time and zero course")
            << "S" << 0 << 100 << 1.f << 0.f << 0.f << 2.f << 0 << "";
        QTest::newRow("time on time")
            << "I" << 3600 << 0 << 0.8539f << 0.f << 0.f << 0.f << 3074 << "";
        QTest::newRow("time on time, half to even down")
            << "I" << 5 << 0 << 0.5f << 0.f << 0.f << 0.f << 2 << "";
        QTest::newRow("time on time, half to even up")
            << "I" << 7 << 0 << 0.5f << 0.f << 0.f << 0.f << 4 << "";
        QTest::newRow("longest time kept")
            << "I" << 359999 << 0 << 1.f << 0.f << 0.f << 0.f << 359999 << "";
        QTest::newRow("half a second over the longest rounds up")
            << "I" << 719999 << 0 << 0.5f << 0.f << 0.f << 0.f << 359999 << "360000";
        QTest::newRow("time on distance")
            << "G" << 7200 << 0 << 0.826f << 272.4f << 10.f << 0.f << 3223 << "";
    }
    void corrected() {
        QFETCH(QString, kind);
        QFETCH(int, elapsed);
        QFETCH(int, yardstick);
        QFETCH(float, factor);
        QFETCH(float, pld);
        QFETCH(float, length);
        QFETCH(float, current);
        QFETCH(int, corrected);
        QFETCH(QString, capped);
        Handicap handicap;
        handicap.yardstick = yardstick;
        handicap.tmf = handicap.plt = factor;
        handicap.pld = pld;
        Course course;
        course.length = length;
        course.current = current;
        course.currentFactor = factor;
        ScriptedUi ui;
        QCOMPARE(correctedTime(elapsed, store::scoringKindOf(kind), handicap, course, 3,
                               QStringLiteral("GER 123"), ui),
                 corrected);
        if (capped.isEmpty()) {
            QVERIFY(ui.messages.isEmpty());
        } else {
            QCOMPARE(ui.texts(), QStringList{capText(capped, 3, QStringLiteral("GER 123"))});
            QCOMPARE(ui.messages[0].icon, store::Icon::Warning);
            QCOMPARE(ui.messages[0].buttons, store::Buttons::Ok);
        }
    }

    void numberTexts() {
        ScriptedUi ui;
        QCOMPARE(readPenaltyPoints(QStringLiteral("12,5"), ui), 12.5f);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(readPenaltyPoints(QStringLiteral("1000"), ui), -1.0f);
        QCOMPARE(ui.lastText(), QStringLiteral("Der eingegebene Wert  \"1000\"  ist zu groß! \r"
                                               "Bitte nur Werte bis max.  999,9  eingeben! "));
        QCOMPARE(readPenaltyPoints(QStringLiteral("abc"), ui), -1.0f);
        QVERIFY(ui.lastText().startsWith(
            QStringLiteral("Der eingegebene Wert ist ungültig! \rBeispiel:  13,5  ist")));
        QCOMPARE(readNumber(QStringLiteral("2500"), ui), 2500.0f);
        QCOMPARE(ui.messages.size(), 2);

        QCOMPARE(pointsText(3.0f), QStringLiteral("3,0"));
        QCOMPARE(pointsText(-1.0f), QStringLiteral("-1"));
        QCOMPARE(rankingListPointsText(7.5f), QStringLiteral("7,50"));
        QCOMPARE(rankingListPointsText(12.345f), QStringLiteral("12,35"));
    }
};

QTEST_GUILESS_MAIN(TestTimes)
#include "tst_times.moc"
