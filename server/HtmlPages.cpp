/*
 * Builds the server's HTML answers as strings. Each page builds its body from small helpers and
 * wraps it in document, which adds the shared inline style. Player names, titles, fields and
 * messages pass through escapeHtml before they enter the markup, while numbers are written with
 * std::to_string. Table links carry only a page number, and pageOfRank maps a rank to the page on
 * which tablePage shows it, with tableRowsPerPage rows per page.
 */
#include "server/HtmlPages.h"

#include "rules/SubmissionProtocol.h"

#include <ctime>

namespace {

// The felt of the game's table, its gold lettering and light tiles.
constexpr const char* pageStyle = R"(
body { margin: 0; min-height: 100vh; font-family: "DejaVu Sans", Verdana, sans-serif;
  color: #f4efd8; background: radial-gradient(ellipse at center, #1f7a3a 0%, #0f4d22 70%, #08331a 100%); }
main { max-width: 46em; margin: 0 auto; padding: 2em 1em; }
h1 { margin: 0 0 0.2em; text-align: center; font-size: 2.2em; letter-spacing: 0.12em;
  color: #f2c94c; text-shadow: 0 2px 3px #00000099; }
p.lead { text-align: center; margin: 0 0 1.5em; color: #cfe8d2; }
table { width: 100%; border-collapse: collapse; background: #0a3d1ccc;
  box-shadow: 0 4px 14px #00000080; border-radius: 6px; overflow: hidden; }
th, td { padding: 0.45em 0.8em; text-align: left; }
th { background: #f4efd8; color: #14512a; text-transform: uppercase; font-size: 0.85em;
  letter-spacing: 0.08em; }
tbody tr:nth-child(even) { background: #ffffff10; }
td.rank, td.score, th.rank, th.score { text-align: right; font-variant-numeric: tabular-nums; }
td.score { color: #f2c94c; font-weight: bold; }
nav { display: flex; justify-content: space-between; margin-top: 1em; }
a { color: #f2c94c; }
.box { background: #0a3d1ccc; border-radius: 6px; padding: 1.2em 1.5em;
  box-shadow: 0 4px 14px #00000080; text-align: center; }
.big { font-size: 1.6em; color: #f2c94c; font-weight: bold; }
)";

// Only the title is escaped here; the body goes in as it is, so callers escape their own text
// before passing it.
std::string document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           escapeHtml(title) + "</title>\n<style>" + pageStyle +
           "</style>\n</head>\n<body>\n<main>\n" + body + "</main>\n</body>\n</html>\n";
}

// The text goes in unescaped, so callers pass fixed markup such as the arrow entities; page 3
// gives the href tablePath followed by ?page=3.
std::string tableLink(std::int64_t page, const std::string& text) {
    return "<a href=\"" + std::string(tablePath) + "?page=" + std::to_string(page) + "\">" + text +
           "</a>";
}

// Only the player name needs escaping; rank and score are numbers and the date has tableDate's
// fixed format.
std::string tableRow(const TableRow& row) {
    return "<tr><td class=\"rank\">" + std::to_string(row.rank) + "</td><td class=\"player\">" +
           escapeHtml(row.player) + "</td><td class=\"score\">" + std::to_string(row.score) +
           "</td><td class=\"date\">" + tableDate(row.submittedAt) + "</td></tr>\n";
}

// The two outer spans are written even when empty, so the page count keeps its middle slot; page 1
// of 1 shows neither link.
std::string pageNavigation(std::int64_t page, std::int64_t pageCount) {
    std::string nav = "<nav><span>";
    if (page > 1)
        nav += tableLink(page - 1, "&larr; better scores");
    nav += "</span><span>page " + std::to_string(page) + " of " + std::to_string(pageCount) +
           "</span><span>";
    if (page < pageCount)
        nav += tableLink(page + 1, "more scores &rarr;");
    return nav + "</span></nav>\n";
}
} // namespace

// Works one char at a time; bytes of multi-byte UTF-8 sequences never equal these ASCII
// characters, so they pass through unchanged.
std::string escapeHtml(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string tableDate(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    char text[32] = "";
    // When gmtime_r fails, the buffer stays empty and the date cell is blank.
    if (gmtime_r(&time, &utc))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// Ranks below 1 fall back to the first page. With 50 rows per page, rank 50 gives 49/50+1 = 1 and
// rank 51 gives 50/50+1 = 2.
std::int64_t pageOfRank(std::int64_t rank) {
    return rank < 1 ? 1 : (rank - 1) / tableRowsPerPage + 1;
}

std::string tablePage(const std::vector<TableRow>& rows, std::int64_t page, std::int64_t pageCount,
                      std::int64_t totalRows) {
    std::string body = "<h1>VELDRIN HIGH SCORES</h1>\n<p class=\"lead\">" +
                       std::to_string(totalRows) + (totalRows == 1 ? " score" : " scores") +
                       " sent from the game, best first.</p>\n";
    // An empty page is either an empty table or a page past the last one; totalRows tells which
    // message fits.
    if (rows.empty()) {
        body += "<div class=\"box\">" +
                std::string(totalRows == 0 ? "No scores yet: finish a game and send yours."
                                           : "This page is past the end of the table.") +
                "</div>\n";
    } else {
        body += "<table>\n<thead><tr><th class=\"rank\">Rank</th><th>Player</th>"
                "<th class=\"score\">Score</th><th>Date</th></tr></thead>\n<tbody>\n";
        for (const TableRow& row : rows)
            body += tableRow(row);
        body += "</tbody>\n</table>\n";
    }
    body += pageNavigation(page, pageCount);
    return document("Veldrin high scores", body);
}

// The link goes to the page that holds this rank, so the player lands on the page with their own
// score.
std::string acceptedPage(const std::string& player, std::int32_t score, std::int64_t rank) {
    const std::string body =
        "<h1>SCORE ACCEPTED</h1>\n<div class=\"box\">\n<p>Well played, " + escapeHtml(player) +
        "!</p>\n<p class=\"big\">" + std::to_string(score) + " points &middot; rank " +
        std::to_string(rank) + "</p>\n<p>" +
        tableLink(pageOfRank(rank), "See the high-score table") + "</p>\n</div>\n";
    return document("Score accepted", body);
}

std::string refusedPage(const std::string& field, const std::string& reason) {
    const std::string body =
        "<h1>SCORE NOT ACCEPTED</h1>\n<div class=\"box\">\n<p>Wrong field: <b>" +
        escapeHtml(field) + "</b></p>\n<p>" + escapeHtml(reason) + "</p>\n<p>" +
        tableLink(1, "See the high-score table") + "</p>\n</div>\n";
    return document("Score not accepted", body);
}

// The title is escaped here for the heading and again inside document for the title element, each
// time from the raw text.
std::string plainPage(const std::string& title, const std::string& message) {
    const std::string body = "<h1>" + escapeHtml(title) + "</h1>\n<div class=\"box\">\n<p>" +
                             escapeHtml(message) + "</p>\n<p>" +
                             tableLink(1, "See the high-score table") + "</p>\n</div>\n";
    return document(title, body);
}
