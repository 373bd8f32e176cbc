#pragma once
// How many connections the server holds open, in all and per client address,
// so that one address (or many) cannot take every socket the process may have.

#include <cstddef>
#include <string>
#include <unordered_map>

class ConnectionLimits {
  public:
    // perAddress 0: no cap per address.
    ConnectionLimits(std::size_t total, std::size_t perAddress)
        : total_(total), perAddress_(perAddress) {}

    enum class Verdict { admitted, tooManyInAll, tooManyFromAddress };

    // Counts a new connection from `address` when both caps leave room.
    Verdict admit(const std::string& address);
    // Forgets one admitted connection of `address`.
    void release(const std::string& address);

    std::size_t open() const { return open_; }

  private:
    std::size_t total_;
    std::size_t perAddress_;
    std::size_t open_ = 0;
    // Only addresses with open connections: the map never outgrows `total_`.
    std::unordered_map<std::string, std::size_t> perAddressOpen_;
};
