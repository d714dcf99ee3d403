// SPDX-License-Identifier: MIT
// A print service that stops part-way, for the print tests:
//     stalling-proxy LISTEN UPSTREAM N request|answer
// passes every request and answer between the clients of the socket LISTEN and the scheduler at UPSTREAM,
// but for the Nth Send-Document request (IPP operation 6, counted from 1): "request" keeps that request
// from the scheduler, "answer" passes it on and keeps the scheduler's answer from the client. Either way
// that connection then stays open and silent until the client closes it. Tells "ready" on standard
// output once it listens.
//
// It runs as root for the tests, so no one else may reach the scheduler through it: LISTEN must lie in a
// folder of root's alone, its socket is root's alone, and a connection from any process not root's is
// closed at once. It keeps no more than a few connections and a few megabytes. It ends, removing its
// socket, when its standard input closes, as it does when the test lets it go or ends however; killed
// outright, it leaves its socket in the scheduler's folder, which goes with that folder.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int SendDocument = 0x0006;
constexpr size_t MostConnections = 32;
// Beyond this, a side is read no further until the other side takes what waits.
constexpr size_t MostWaiting = 1 << 20;
constexpr size_t LongestLine = 8192;

bool FolderOfRootsAlone(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    struct stat info;
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & 077) == 0;
}

bool Address(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Where a client's byte stream stands in its HTTP requests: enough to find each request's IPP operation,
// the first four bytes of its body after the version.
class RequestReader {
public:
    // Takes the next byte; true when it completes what tells the operation of the request it belongs to.
    bool Take(char c) {
        switch (part) {
        case Part::Headers:
        case Part::ChunkSize:
        case Part::Trailer:
            return TakeLineByte(c);
        case Part::Body:
        case Part::ChunkData: {
            const bool tells = TakeBodyByte(c);
            if (--remaining > 0)
                return tells;
            if (part == Part::ChunkData) {
                part = Part::ChunkEnd;
                return tells;
            }
            return Ended() || tells;
        }
        case Part::ChunkEnd:
            if (c == '\n')
                part = Part::ChunkSize;
            return false;
        }
        return false;
    }
    // The operation of the request just told; -1 when it has none (no body, or less than its header).
    int Operation() const {
        return told == 4 ? (static_cast<unsigned char>(head[2]) << 8) | static_cast<unsigned char>(head[3])
                         : -1;
    }
    bool Broken() const { return broken; }
    bool AtRequestStart() const { return part == Part::Headers && line.empty() && !inRequest; }

private:
    enum class Part { Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    bool TakeLineByte(char c) {
        if (!inRequest) {
            inRequest = true;
            told = 0;
        }
        if (c != '\n') {
            if (line.size() >= LongestLine)
                broken = true;
            else if (c != '\r')
                line += c;
            return false;
        }
        const std::string done = line;
        line.clear();
        switch (part) {
        case Part::Headers:
            if (!done.empty()) {
                Header(done);
                return false;
            }
            if (chunked) {
                part = Part::ChunkSize;
                return false;
            }
            if (length > 0) {
                part = Part::Body;
                remaining = length;
                return false;
            }
            return Ended();
        case Part::ChunkSize:
            remaining = std::strtoull(done.c_str(), nullptr, 16);
            part = remaining > 0 ? Part::ChunkData : Part::Trailer;
            return false;
        case Part::Trailer:
            return done.empty() && Ended();
        default:
            return false;
        }
    }

    void Header(const std::string& header) {
        std::string lower;
        for (const char c : header)
            lower += char(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("content-length:", 0) == 0)
            length = std::strtoull(lower.c_str() + 15, nullptr, 10);
        else if (lower.rfind("transfer-encoding:", 0) == 0 && lower.find("chunked") != std::string::npos)
            chunked = true;
    }

    bool TakeBodyByte(char c) {
        if (told >= 4)
            return false;
        head[told++] = c;
        return told == 4;
    }

    // The request is over; true when its operation was not told yet.
    bool Ended() {
        part = Part::Headers;
        length = 0;
        chunked = false;
        inRequest = false;
        return told < 4;
    }

    Part part = Part::Headers;
    std::string line;
    unsigned long long length = 0, remaining = 0;
    bool chunked = false, inRequest = false, broken = false;
    char head[4] = {};
    int told = 0;
};

enum class Keep { Request, Answer };

struct Link {
    int client = -1, upstream = -1;
    std::string toUpstream, toClient;
    RequestReader reader;
    std::string held; // the request read so far, until its operation is known
    bool holding = false;
    bool keepRequests = false, keepAnswers = false;
    bool upstreamEnded = false; // the client is let go once it has every byte the scheduler sent
};

void CloseLink(Link& link) {
    if (link.client >= 0)
        close(link.client);
    if (link.upstream >= 0)
        close(link.upstream);
    link.client = link.upstream = -1;
}

bool WriteSome(int fd, std::string& data) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    data.erase(0, size_t(n));
    return true;
}

enum class Read { Nothing, Some, Ended };

// What the socket fd, polled as polled, has to read: its bytes into read.
Read ReadSome(int fd, const pollfd& polled, std::string& read) {
    if (!(polled.revents & (POLLIN | POLLHUP | POLLERR)))
        return Read::Nothing;
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR ? Read::Nothing : Read::Ended;
    if (n == 0)
        return Read::Ended;
    read.assign(buffer, size_t(n));
    return Read::Some;
}

class Proxy {
public:
    Proxy(std::string upstream, int stalled, Keep keep)
        : upstream(std::move(upstream)), stalled(stalled), keep(keep) {}

    void Accept(int listener) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return;
        ucred peer = {};
        socklen_t size = sizeof peer;
        sockaddr_un address;
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (links.size() >= MostConnections ||
            getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != 0 || server < 0 ||
            !Address(upstream, address) ||
            connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            fcntl(server, F_SETFL, O_NONBLOCK) != 0) {
            close(client);
            if (server >= 0)
                close(server);
            return;
        }
        links.push_back({});
        links.back().client = client;
        links.back().upstream = server;
    }

    // Adds the descriptors to wait on to fds, in the order Serve takes them.
    void Watch(std::vector<pollfd>& fds) {
        for (Link& link : links) {
            fds.push_back({link.client,
                           short((link.toUpstream.size() < MostWaiting ? POLLIN : 0) |
                                 (link.toClient.empty() ? 0 : POLLOUT)),
                           0});
            if (link.upstream >= 0)
                fds.push_back({link.upstream,
                               short((link.toClient.size() < MostWaiting ? POLLIN : 0) |
                                     (link.toUpstream.empty() ? 0 : POLLOUT)),
                               0});
        }
    }

    void Serve(const std::vector<pollfd>& fds, size_t first) {
        size_t i = first;
        for (Link& link : links) {
            const pollfd client = fds[i++];
            const pollfd server = link.upstream >= 0 ? fds[i++] : pollfd{-1, 0, 0};
            if (!ServeClient(link, client) || !ServeUpstream(link, server))
                CloseLink(link);
        }
        links.remove_if([](const Link& link) { return link.client < 0; });
    }

private:
    bool ServeClient(Link& link, const pollfd& fd) {
        if (fd.revents & POLLOUT && !WriteSome(link.client, link.toClient))
            return false;
        if (link.upstreamEnded && link.toClient.empty())
            return false;
        std::string read;
        switch (ReadSome(link.client, fd, read)) {
        case Read::Nothing:
            return true;
        case Read::Ended:
            return false;
        case Read::Some:
            break;
        }
        for (size_t k = 0; k < read.size() && !link.keepRequests; ++k)
            Pass(link, read[k]);
        return !link.reader.Broken() && link.held.size() < MostWaiting;
    }

    bool ServeUpstream(Link& link, const pollfd& fd) {
        if (link.upstream < 0)
            return true;
        if (fd.revents & POLLOUT && !WriteSome(link.upstream, link.toUpstream))
            return false;
        std::string read;
        switch (ReadSome(link.upstream, fd, read)) {
        case Read::Nothing:
            return true;
        case Read::Ended:
            close(std::exchange(link.upstream, -1));
            link.upstreamEnded = true;
            return !link.toClient.empty();
        case Read::Some:
            break;
        }
        if (!link.keepAnswers)
            link.toClient += read;
        return true;
    }

    // One byte from the client: held while its request's operation is unknown, then passed or kept.
    void Pass(Link& link, char c) {
        if (link.reader.AtRequestStart())
            link.holding = true;
        (link.holding ? link.held : link.toUpstream) += c;
        if (!link.reader.Take(c))
            return;
        link.holding = false;
        if (link.reader.Operation() == SendDocument && ++sendDocuments == stalled) {
            if (keep == Keep::Request) {
                link.keepRequests = true;
                link.held.clear();
                close(std::exchange(link.upstream, -1));
                return;
            }
            link.keepAnswers = true;
        }
        link.toUpstream += link.held;
        link.held.clear();
    }

    std::string upstream;
    int stalled, sendDocuments = 0;
    Keep keep;
    std::list<Link> links;
};

int Refuse(const std::string& why) {
    std::cerr << "stalling-proxy: " << why << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::string(argv[4]) != "request" && std::string(argv[4]) != "answer") ||
        std::atoi(argv[3]) < 1)
        return Refuse("usage: stalling-proxy LISTEN UPSTREAM N request|answer");
    const std::string listen = argv[1];
    if (!FolderOfRootsAlone(listen))
        return Refuse(listen + " does not lie in a folder of root's alone");
    sockaddr_un address;
    if (!Address(listen, address))
        return Refuse(listen + " is too long a name for a socket");

    // A client gone in the middle of an answer is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);
    umask(077);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0)
        return Refuse("cannot listen on " + listen + ": " + std::strerror(errno));
    std::cout << "ready" << std::endl;

    Proxy proxy(argv[2], std::atoi(argv[3]),
                std::string(argv[4]) == "request" ? Keep::Request : Keep::Answer);
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}, {listener, POLLIN, 0}};
        proxy.Watch(fds);
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[0].revents) {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0)
                break;
        }
        proxy.Serve(fds, 2);
        if (fds[1].revents & POLLIN)
            proxy.Accept(listener);
    }
    unlink(listen.c_str());
    return 0;
}
