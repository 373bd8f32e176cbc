/*
 * Translates between Beast's request heads and the site's types. siteRequest reduces a parsed head
 * to the fields ScoreSite reads, and answerText writes the answer bytes by hand, with the layer's
 * fixed content headers after the site's own.
 */
#include "server/HttpMessages.h"

#include "server/QueryText.h"

namespace http = boost::beast::http;

void prepareHeadParser(HeadParser& parser) {
    parser.header_limit(headLimit);
}

std::string answerText(const SiteAnswer& answer, bool headOnly, bool keepAlive, bool http10) {
    // The status line says HTTP/1.1 even to a 1.0 client; the reason phrase comes from Beast's
    // table for the status number.
    const auto reason = http::obsolete_reason(static_cast<http::status>(answer.status));
    std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                       std::string(reason.data(), reason.size()) + "\r\n";
    for (const auto& [name, value] : answer.headers)
        text += name + ": " + value + "\r\n";
    text += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n";
    text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    if (!keepAlive)
        text += "Connection: close\r\n";
    else if (http10)
        text += "Connection: keep-alive\r\n";
    text += "\r\n";
    if (!headOnly)
        text += answer.body;
    return text;
}

SiteRequest siteRequest(const RequestHead& head, const std::string& clientAddress) {
    SiteRequest site;
    site.method = std::string(head.method_string());
    const std::string target(head.target());
    site.path = target.substr(0, target.find_first_of("?#"));
    site.targetLength = target.size();
    site.query = parseQuery(target);
    for (const auto& field : head)
        site.headerBytes += field.name_string().size() + field.value().size() + 4;
    const auto length = head.find(http::field::content_length);
    // Any Transfer-Encoding, or a Content-Length other than the literal 0, means a body follows.
    site.hasBody = head.find(http::field::transfer_encoding) != head.end() ||
                   (length != head.end() && length->value() != "0");
    site.clientAddress = clientAddress;
    return site;
}
