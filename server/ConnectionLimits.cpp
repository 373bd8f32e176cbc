/*
 * Counts open connections in all and per address; admit raises both counts only when both caps
 * leave room, and release lowers them.
 */
#include "server/ConnectionLimits.h"

ConnectionLimits::Verdict ConnectionLimits::admit(const std::string& address) {
    if (open_ >= total_)
        return Verdict::tooManyInAll;
    std::size_t& fromAddress = perAddressOpen_[address];
    if (perAddress_ > 0 && fromAddress >= perAddress_)
        return Verdict::tooManyFromAddress;
    ++fromAddress;
    ++open_;
    return Verdict::admitted;
}

void ConnectionLimits::release(const std::string& address) {
    // An address with no entry leaves the counts untouched.
    const auto found = perAddressOpen_.find(address);
    if (found == perAddressOpen_.end())
        return;
    --open_;
    if (--found->second == 0)
        perAddressOpen_.erase(found);
}
