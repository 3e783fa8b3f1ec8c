/*
 * Table-driven test of store::htmlEscaped: each row pairs an input text with one of the three
 * HtmlEscape modes and the expected HTML. The rows cover markup characters, tabs and line breaks,
 * C1 controls, umlauts kept or named, and characters beyond code page 1252 written as decimal
 * references.
 */
#include "store/htmlescape.h"

#include <QtTest>

using store::HtmlEscape;

// The one escape of every page we write: the results lists' pages, the web
// site and its charts, the sailor export.
class TestHtmlEscape : public QObject {
    Q_OBJECT

private slots:
    void escaped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("escape");
        QTest::addColumn<QString>("html");
        // The mode goes through the table as an int and is cast back to HtmlEscape in escaped().
        const int utf8 = int(HtmlEscape::Utf8);
        const int cp1252 = int(HtmlEscape::Cp1252);
        const int named = int(HtmlEscape::Cp1252Named);
        QTest::newRow("markup") << "<a & \"b\">" << utf8 << "&lt;a &amp; &quot;b&quot;&gt;";
        QTest::newRow("markup in 1252") << "<a & \"b\">" << cp1252
                                        << "&lt;a &amp; &quot;b&quot;&gt;";
        QTest::newRow("plain") << "Kieler Yacht-Club" << utf8 << "Kieler Yacht-Club";
        // Each of the three characters \r, \n and \t becomes one space, so "a\r\nb\tc" gives "a",
        // two spaces, "b", a space, "c".
        QTest::newRow("line breaks") << "a\r\nb\tc" << named << "a  b c";
        QTest::newRow("C1 control in UTF-8") << QString(QChar(0x85)) << utf8 << " ";
        QTest::newRow("C1 control in 1252") << QString(QChar(0x85)) << named << "&#133;";
        QTest::newRow("umlauts by name") << "Müller ß" << named << "M&uuml;ller &szlig;";
        QTest::newRow("umlauts as they are") << "Müller ß" << cp1252 << "Müller ß";
        QTest::newRow("umlauts in UTF-8") << "Müller" << utf8 << "Müller";
        // Ł is U+0141 = 321 and ź is U+017A = 378, so both become references, while ó is kept
        // because 1252 holds it.
        QTest::newRow("beyond the code page") << "Łódź" << cp1252 << "&#321;ód&#378;";
        QTest::newRow("beyond, named") << "Łukasz" << named << "&#321;ukasz";
        QTest::newRow("beyond in UTF-8") << "Łódź" << utf8 << "Łódź";
        // U+1F600 = 128512 gives one reference for the whole character, not one per UTF-16
        // surrogate.
        QTest::newRow("outside the plane") << QString::fromUcs4(U"\U0001F600") << cp1252
                                           << "&#128512;";
    }
    void escaped() {
        QFETCH(QString, text);
        QFETCH(int, escape);
        QTEST(store::htmlEscaped(text, HtmlEscape(escape)), "html");
    }
};

QTEST_GUILESS_MAIN(TestHtmlEscape)
#include "tst_htmlescape.moc"
