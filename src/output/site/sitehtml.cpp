/*
 * Builds the HTML text of the results site's pages as lists of lines. A Page writes the head and
 * the opening body tag when it is constructed and collects body lines through its stream
 * operators. addToHead inserts extra lines before the closing head tag, and finish appends the
 * footer and returns the UTF-8 bytes with the page's path. Free helpers build elements, links, a
 * class's navigation and header, status and time texts, scrolling tables and per-person cell
 * texts. Data texts pass through siteText, while parameters named html are inserted unchanged.
 */
#define QT_USE_QSTRINGBUILDER

#include "output/site/sitehtml.h"

#include "output/site/sitecontent.h"
#include "output/table/resultscolumns.h"

#include <algorithm>

namespace output::sitehtml {

// Both texts are read as UTF-8, so umlauts such as the one in "Übersicht" come through intact.
QString say(bool english, const char* german, const char* inEnglish) {
    return QString::fromUtf8(english ? inEnglish : german);
}

QString webAddress(const QString& address) {
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return a;
    return QString();
}

Page::Page(const SiteContent& site, const QString& title, int depth, const QString& description)
    : site_(site), english_(site.language == ListLanguage::English),
      up_(depth > 0 ? QStringLiteral("../") : QString()) {
    // Without a description, the site title fills the description and Open Graph tags.
    const QString about = description.isEmpty() ? siteTitle(site) : description;
    lines_ << QStringLiteral("<!DOCTYPE html>")
           << QStringLiteral("<html lang=\"%1\">").arg(english_ ? "en" : "de")
           << QStringLiteral("<head>") << QStringLiteral("<meta charset=\"utf-8\">")
           << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, "
                             "initial-scale=1\">")
           << QStringLiteral("<title>") + siteText(title) + QStringLiteral("</title>")
           << QStringLiteral("<meta name=\"description\" content=\"") + siteText(about) +
                  QStringLiteral("\">")
           << QStringLiteral("<meta property=\"og:type\" content=\"website\">")
           << QStringLiteral("<meta property=\"og:title\" content=\"") + siteText(title) +
                  QStringLiteral("\">")
           << QStringLiteral("<meta property=\"og:description\" content=\"") + siteText(about) +
                  QStringLiteral("\">")
           << QStringLiteral("<link rel=\"stylesheet\" href=\"") + up_ + siteStyleFile +
                  QStringLiteral("\">");
    // headEnd_ is the index of the closing head tag; addToHead inserts there and moves it on, so
    // added lines keep their order.
    headEnd_ = lines_.size();
    lines_ << QStringLiteral("</head>") << QStringLiteral("<body>");
}

SiteFile Page::finish(const QString& path) {
    QStringList footer{QStringLiteral("<footer>")};
    // The back link appears only for an http or https address; its text is the organizer, or the
    // address itself when no organizer is set.
    const QString back = webAddress(site_.request.settings.site.link);
    if (!back.isEmpty())
        footer << QStringLiteral("<p><a href=\"") + siteText(back) + QStringLiteral("\">") +
                      siteText(site_.organizer.isEmpty() ? back : site_.organizer) +
                      QStringLiteral("</a></p>");
    footer << QStringLiteral("<p>") + word("Erstellt mit Vindrella", "Made with Vindrella") +
                  QStringLiteral("</p>")
           << QStringLiteral("</footer>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    lines_ << footer;
    // The lines are joined with newlines and one more newline is appended, so the file ends with a
    // line break.
    return {path, (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()};
}

QString element(const char* tag, const QString& html, const QString& attributes) {
    const QString t = QLatin1String(tag);
    return QLatin1Char('<') + t + attributes + QLatin1Char('>') + html + QStringLiteral("</") + t +
           QLatin1Char('>');
}

QString classAttribute(const QString& classes) {
    // The leading space lets the result follow the tag name directly; empty classes add nothing.
    return classes.isEmpty() ? QString() : QStringLiteral(" class=\"") + classes + '"';
}

QString link(const QString& href, const QString& html) {
    return QStringLiteral("<a href=\"") + siteText(href) + QStringLiteral("\">") + html +
           QStringLiteral("</a>");
}

QString isolated(const QString& text) {
    // Empty text yields nothing rather than an empty bdi element.
    return text.isEmpty() ? QString() : element("bdi", siteText(text));
}

QString stackedNames(const QStringList& names) {
    QStringList html;
    for (const QString& name : names)
        html << isolated(name);
    // Joined with <br>, so each name sits on its own line within one cell.
    return html.join(QStringLiteral("<br>"));
}

QString stackedTexts(const QStringList& texts) {
    QStringList html;
    for (const QString& text : texts)
        html << siteText(text);
    return html.join(QStringLiteral("<br>"));
}

QString siteTitle(const SiteContent& site) {
    // The title from the settings comes first, then the regatta name, then "Ergebnisse" or
    // "Results" in the site's language.
    const QString title = site.request.settings.site.titel.trimmed();
    if (!title.isEmpty())
        return title;
    return site.regattaName.isEmpty()
               ? say(site.language == ListLanguage::English, "Ergebnisse", "Results")
               : site.regattaName;
}

namespace {

// The links between the pages of a class; the current one is marked.
QString classNavigation(const Page& page, const SiteClass& c, const QString& current) {
    struct Item {
        QString file, text;
    };
    // The Boats page is linked only for a scored class; the Overview link uses up() to reach the
    // site root.
    QList<Item> items{{QStringLiteral("index.html"), page.word("Ergebnisse", "Results")},
                      {QStringLiteral("meldeliste.html"), page.word("Meldeliste", "Entry list")},
                      {QStringLiteral("wettfahrten.html"), page.word("Wettfahrten", "Races")}};
    if (c.scored)
        items.append({QStringLiteral("boote.html"), page.word("Boote", "Boats")});
    QStringList html{
        link(page.up() + QStringLiteral("index.html"), page.word("Übersicht", "Overview"))};
    for (const Item& item : items)
        html << (item.file == current ? QStringLiteral("<a href=\"") + item.file +
                                            QStringLiteral("\" aria-current=\"page\">") +
                                            item.text + QStringLiteral("</a>")
                                      : link(item.file, item.text));
    return QStringLiteral("<nav>") + html.join(QStringLiteral(" ")) + QStringLiteral("</nav>");
}

} // namespace

QString classHeader(const Page& page, const SiteContent& site, const SiteClass& c,
                    const QString& current) {
    return QStringLiteral("<header>") + classNavigation(page, c, current) +
           element("p", siteText(siteTitle(site)), classAttribute(QStringLiteral("event"))) +
           element("h1", siteText(c.name)) + QStringLiteral("</header>");
}

QString timeText(const QDateTime& time, bool english) {
    // English puts the year first and German the day first; both use 24-hour time.
    return time.toString(english ? QStringLiteral("yyyy-MM-dd HH:mm")
                                 : QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString statusLine(bool english, const SiteClass& c) {
    QString line = siteStatusText(c.status, english);
    // An invalid asOf leaves only the status word.
    if (c.asOf.isValid())
        line += QStringLiteral(", ") + say(english, "Stand ", "as of ") + timeText(c.asOf, english);
    return line;
}

QString boatText(const ListBoat& boat) {
    // The outer trim drops the joining space when one part is empty; for example, an empty country
    // with "12345" gives "12345".
    return QString(boat.country.trimmed() + QLatin1Char(' ') + boat.sailNumber.trimmed())
        .trimmed();
}

QStringList scrollingTable(const QString& label, const QString& classes, const QString& head,
                           const QStringList& rows) {
    // The wrapper is labelled and focusable, so a wide table can be scrolled with the keyboard.
    QStringList lines{QStringLiteral("<div class=\"scroll\" role=\"region\" aria-label=\"") +
                          siteText(label) + QStringLiteral("\" tabindex=\"0\">"),
                      QStringLiteral("<table") + classAttribute(classes) + QLatin1Char('>'),
                      QStringLiteral("<thead><tr>") + head + QStringLiteral("</tr></thead>"),
                      QStringLiteral("<tbody>")};
    lines << rows << QStringLiteral("</tbody>") << QStringLiteral("</table>")
          << QStringLiteral("</div>");
    return lines;
}

QStringList personsOf(const ResultsList& list, const ListBoat& boat, Cell cell) {
    QStringList values{personText(boat.helmsman, cell).trimmed()};
    // Members count from 2 because the helmsman is 1, and crew[0] holds member 2. At most five
    // crew members are read even when crewSize is larger. Unnamed crew members are skipped, while
    // the helmsman always yields a value, which may be empty.
    for (int member = 2; member <= std::min(list.crewSize, 6); ++member)
        if (!boat.crew[size_t(member - 2)].name.trimmed().isEmpty())
            values << personText(boat.crew[size_t(member - 2)], cell).trimmed();
    return values;
}

} // namespace output::sitehtml
