// The score server's request heads: bytes as a client sends them, read with
// the HTTP layer's parser and cap, turned into the site's request and the
// bytes of an answer. Whatever arrives, a head that is read has a path
// without its query and an answer whose length is what it says.
#include "server/HttpMessages.h"

#include <cstdlib>
#include <string>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadParser parser;
    prepareHeadParser(parser);
    // Fed in two pieces, as a head split over two reads arrives.
    const std::size_t split = size / 2;
    boost::beast::error_code error;
    std::size_t used = parser.put(boost::asio::buffer(data, split), error);
    if (error == boost::beast::http::error::need_more)
        error = {};
    if (!error) {
        std::string rest(reinterpret_cast<const char*>(data) + used, size - used);
        parser.put(boost::asio::buffer(rest), error);
    }
    if (!parser.is_header_done())
        return 0;
    const SiteRequest request = siteRequest(parser.get(), "192.0.2.1");
    require(request.path.find_first_of("?#") == std::string::npos);
    require(request.targetLength >= request.path.size());
    const SiteAnswer answer{200, request.path, {}};
    const std::string full = answerText(answer, false, true, false);
    const std::string head = answerText(answer, true, true, false);
    require(full.size() == head.size() + answer.body.size());
    require(full.find("Content-Length: " + std::to_string(answer.body.size()) + "\r\n") !=
            std::string::npos);
    return 0;
}
