// slow_clients: opens many connections to a local server and sends each
// request head one byte at a time, the way a client that means to hold the
// server's connections would. Prints "ready" once every connection is open,
// then at the end one line of what the server did with them:
//   "opened N refused R timed_out T closed C open_at_end O longest_held_ms L"
// refused: answered 503 at once; timed_out: answered 408; closed: every
// connection the server ended, answered or not; longest_held_ms: the longest
// a connection stayed open before the server ended it.
//
// usage: slow_clients PORT COUNT SOURCE SECONDS [INTERVAL_MS]
// SOURCE is one loopback address for every connection, or "many": the n-th
// connection from 127.1.(n / 250).(n % 250 + 1).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Client {
    int socket = -1;
    Clock::time_point opened;
    std::string received;
};

std::string sourceOf(const std::string& source, int n) {
    if (source != "many")
        return source;
    return "127.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

int connectFrom(const std::string& source, int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(s, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        close(s);
        return -1;
    }
    return s;
}

long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: slow_clients PORT COUNT SOURCE SECONDS [INTERVAL_MS]\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int count = std::atoi(argv[2]);
    const std::string source = argv[3];
    const auto runFor = std::chrono::seconds(std::atoi(argv[4]));
    const auto interval = std::chrono::milliseconds(argc > 5 ? std::atoi(argv[5]) : 500);
    // Never ends before the deadline on its own: the header line has no end.
    const std::string head = "GET /hiscore2003.php HTTP/1.1\r\nHost: x\r\nX-Slow: ";

    std::vector<Client> clients;
    int opened = 0;
    for (int n = 0; n < count; ++n) {
        Client client;
        client.socket = connectFrom(sourceOf(source, n), port);
        client.opened = Clock::now();
        if (client.socket >= 0)
            ++opened;
        clients.push_back(client);
    }
    std::printf("ready\n");
    std::fflush(stdout);

    int refused = 0, timedOut = 0, closedByServer = 0;
    long long longestHeld = 0;
    const auto end = Clock::now() + runFor;
    std::size_t sent = 0;
    auto nextByte = Clock::now();
    while (Clock::now() < end) {
        if (Clock::now() >= nextByte) {
            for (Client& client : clients)
                if (client.socket >= 0) {
                    const char byte = sent < head.size() ? head[sent] : 'x';
                    send(client.socket, &byte, 1, MSG_NOSIGNAL);
                }
            ++sent;
            nextByte += interval;
        }
        std::vector<pollfd> watched;
        std::vector<Client*> owners;
        for (Client& client : clients)
            if (client.socket >= 0) {
                watched.push_back({client.socket, POLLIN, 0});
                owners.push_back(&client);
            }
        const auto wait =
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::min(nextByte, end) - Clock::now())
                                       .count());
        if (poll(watched.data(), watched.size(), static_cast<int>(wait)) <= 0)
            continue;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents == 0)
                continue;
            Client& client = *owners[i];
            char buffer[4096];
            const ssize_t got = recv(client.socket, buffer, sizeof buffer, 0);
            if (got > 0) {
                client.received.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // The server ended the connection.
            longestHeld = std::max(longestHeld, millisecondsSince(client.opened));
            ++closedByServer;
            refused += client.received.rfind("HTTP/1.1 503", 0) == 0;
            timedOut += client.received.rfind("HTTP/1.1 408", 0) == 0;
            close(client.socket);
            client.socket = -1;
        }
    }
    int openAtEnd = 0;
    for (Client& client : clients)
        if (client.socket >= 0) {
            ++openAtEnd;
            close(client.socket);
        }
    std::printf("opened %d refused %d timed_out %d closed %d open_at_end %d longest_held_ms %lld\n",
                opened, refused, timedOut, closedByServer, openAtEnd, longestHeld);
    return 0;
}
