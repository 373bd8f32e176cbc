#pragma once
// The server's HTML pages: complete HTML5 documents with their styles inline,
// no scripts and no external files, in the colours of the game's green felt.
// Every text that comes from a request or the database is escaped.

#include "server/ScoreStore.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr std::int64_t tableRowsPerPage = 50;

// Text for HTML content and attribute values: & < > " ' as character references.
std::string escapeHtml(const std::string& text);

// "YYYY-MM-DD HH:MM UTC".
std::string tableDate(std::int64_t secondsSinceEpoch);

// The table page `page` (1-based) of `pageCount`, its rows already cut out.
std::string tablePage(const std::vector<TableRow>& rows, std::int64_t page, std::int64_t pageCount,
                      std::int64_t totalRows);

// The answer to an accepted submission: the player's place and a link to the
// table page that shows it.
std::string acceptedPage(const std::string& player, std::int32_t score, std::int64_t rank);

// The answer to a refused submission, naming the wrong field.
std::string refusedPage(const std::string& field, const std::string& reason);

// Any other answer: a title and one sentence.
std::string plainPage(const std::string& title, const std::string& message);

// The table page that holds `rank`.
std::int64_t pageOfRank(std::int64_t rank);
