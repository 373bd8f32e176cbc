#pragma once
// The HTTP layer's messages: a request head as the site sees it, read with
// Beast's parser under the layer's cap, and the bytes of an answer.

#include "server/ScoreSite.h"

#include <boost/beast/http.hpp>

#include <cstdint>
#include <string>

using RequestHead = boost::beast::http::request<boost::beast::http::empty_body>;
using HeadParser = boost::beast::http::request_parser<boost::beast::http::empty_body>;

// Bytes of request line and headers the layer reads at all. The site answers
// 414 and 431 for heads above its own, smaller caps; past this one the layer
// answers 431 itself without reading further.
constexpr std::uint32_t headLimit = 32 * 1024;

// A parser for the next request head, with the layer's cap.
void prepareHeadParser(HeadParser& parser);

// The request as ScoreSite reads it: the path without the query, the query's
// fields as sent, the size of the headers and whether a body follows.
SiteRequest siteRequest(const RequestHead& head, const std::string& clientAddress);

// The answer's bytes: status line, headers and, unless for HEAD, the page.
// keepAlive false adds "Connection: close"; an HTTP/1.0 client that asked to
// keep the connection is told it is kept.
std::string answerText(const SiteAnswer& answer, bool headOnly, bool keepAlive, bool http10);
