/*
 * Serves a JSON store over REST and as live event streams. A request's path and query become keys
 * and a QuerySpec, and its method selects a read, a write or a stream. For a stream, a store
 * listener queues event texts in a Connection while the response's content provider waits on that
 * queue and writes them out. m_mutex guards the set of connections and each Connection has a mutex
 * of its own; where both are held, m_mutex is taken first.
 */
#include "tools/sandbox/rtdb/rtdb_endpoint.h"

#include "platform/cloud/database_error.h"
#include "platform/cloud/json_tree.h"
#include "platform/cloud/push_key_generator.h"
#include "platform/cloud/query_spec.h"
#include "platform/cloud/query_view.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <httplib.h>

namespace sandbox {

using platform::DatabasePath;
using platform::JsonTree;
using platform::QuerySpec;
using platform::QueryView;

// One open event stream: the store's listener fills `outgoing`, the response's content provider
// (a server thread) sends it.
struct RtdbEndpoint::Connection {
    // Guards outgoing and closed. The token is written before the connection is shared and not
    // changed afterwards, so it needs no lock.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> outgoing;
    bool closed = false;
    std::string token;

    void send(const std::string& event, const nlohmann::json& data) {
        // The text is built before locking to keep the lock short. dump writes no raw line breaks,
        // so the data fits on one "data:" line, and the blank line ends the event.
        std::string text = "event: " + event + "\ndata: " + data.dump() + "\n\n";
        std::lock_guard lock(mutex);
        outgoing.push_back(std::move(text));
        changed.notify_all();
    }
    // Only sets the flag and wakes the provider, which then ends the response on its own thread.
    void close() {
        std::lock_guard lock(mutex);
        closed = true;
        changed.notify_all();
    }
};

namespace {

void answerError(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(nlohmann::json({{"error", message}}).dump(), "application/json");
}

std::string slashPath(const DatabasePath::Keys& keys) { return "/" + DatabasePath::join(keys); }

std::vector<std::pair<QString, QString>> queryParameters(const httplib::Request& req) {
    std::vector<std::pair<QString, QString>> parameters;
    // A name given twice in the query is passed on twice.
    for (const auto& [name, value] : req.params)
        parameters.emplace_back(QString::fromStdString(name), QString::fromStdString(value));
    return parameters;
}

}  // namespace

RtdbEndpoint::RtdbEndpoint(std::shared_ptr<platform::MemoryStore> store) : m_store(std::move(store)) {}

// Does not wait for the streams to finish. Their release callbacks use this object, so the server
// must be done with them before the endpoint goes.
RtdbEndpoint::~RtdbEndpoint() { dropStreams(); }

// Null turns the token check off. The identity is not owned and must outlive the requests and
// streams. The pointer is read without a lock, so set it before the server takes requests.
void RtdbEndpoint::requireAuth(const IdentityEndpoint* identity) { m_identity = identity; }

// A stream copies the interval when it opens, so a change reaches only streams opened later.
void RtdbEndpoint::setKeepAliveInterval(std::chrono::milliseconds interval) { m_keepAlive = interval; }

// Connections stay in the set until their release callback removes them, so openStreams may not
// fall at once.
void RtdbEndpoint::dropStreams() {
    std::lock_guard lock(m_mutex);
    for (const auto& connection : m_connections) connection->close();
}

int RtdbEndpoint::openStreams() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_connections.size());
}

void RtdbEndpoint::mountOn(SandboxServer& server, const std::string& prefix) {
    server.mount(prefix, [this, &server, prefix](const httplib::Request& req, httplib::Response& res) {
        // "/<prefix><path>.json"
        std::string path = req.path.substr(std::min(req.path.size(), prefix.size() + 1));
        // With prefix "rtdb/", "/rtdb/a/b.json" has lost 6 characters and is now "a/b.json";
        // dropping 5 more leaves "a/b". The min above keeps substr from throwing on a path shorter
        // than the prefix.
        if (!path.ends_with(".json")) return answerError(res, 404, "Not found");
        path.resize(path.size() - 5);
        std::string token = req.get_param_value("auth");
        // A request without "auth" is checked with an empty token, so it is normally refused as
        // unknown.
        if (m_identity) {
            auto state = m_identity->check(token);
            if (state == IdentityEndpoint::TokenState::Expired)
                return answerError(res, 401, "Auth token is expired");
            if (state == IdentityEndpoint::TokenState::Unknown)
                return answerError(res, 401, "Permission denied");
        }
        // Exceptions from parsing the path, the query or the body, or from the store, end as a 400
        // carrying their text.
        try {
            DatabasePath::Keys keys = DatabasePath::parse(path);
            QuerySpec spec = QuerySpec::fromRestParameters(queryParameters(req));
            bool silent = req.get_param_value("print") == "silent";
            // Used by the writes only; "print=silent" has no effect on a GET.
            auto answer = [&](const nlohmann::json& value) {
                if (silent) {
                    res.status = 204;
                } else {
                    res.set_content(value.dump(), "application/json");
                }
            };
            // Parses afresh on each call. The JSON text null is a valid value and passes; only
            // unparsable text is discarded and throws.
            auto body = [&] {
                nlohmann::json parsed = nlohmann::json::parse(req.body, nullptr, false);
                if (parsed.is_discarded())
                    throw platform::DatabaseError("invalid-data", "Invalid data; couldn't parse JSON object");
                return parsed;
            };
            // The header must be exactly this text; an Accept list that merely contains it gets an
            // ordinary read.
            if (req.method == "GET" && req.get_header_value("Accept") == "text/event-stream") {
                auto connection = std::make_shared<Connection>();
                connection->token = token;
                auto view = std::make_shared<QueryView>(QString(), spec);
                bool plain = spec.isDefault();
                // Events are queued from here on, before the provider exists, so writes made
                // during setup are not lost. The listener shares ownership of the connection and
                // the view, which outlive this handler call.
                int id = m_store->listen(keys, [connection, view, plain](std::vector<QueryView::Put> puts) {
                    // A plain location gets the writes as they are; a query gets its new window
                    // whenever the window changed.
                    if (!plain) {
                        if (!view->apply(puts).empty()) {
                            // The whole window is sent as a replacement of the root, so a client
                            // need not work out which entries left it.
                            connection->send("put", {{"path", "/"}, {"data", view->windowValue()}});
                        }
                    } else if (puts.size() == 1) {
                        connection->send("put", {{"path", slashPath(puts[0].path)}, {"data", puts[0].value}});
                    } else {
                        // Several writes become one event so that the client applies them
                        // together: a/b = 1 and c = 2 give {"a/b": 1, "c": 2}.
                        nlohmann::json data = nlohmann::json::object();
                        for (const auto& put : puts) data[DatabasePath::join(put.path)] = put.value;
                        connection->send("patch", {{"path", "/"}, {"data", data}});
                    }
                });
                {
                    std::lock_guard lock(m_mutex);
                    m_connections.insert(connection);
                }
                // Copied so that the stream keeps the settings it started with.
                auto keepAlive = m_keepAlive;
                const IdentityEndpoint* identity = m_identity;
                res.set_header("Cache-Control", "no-cache");
                // The library calls the provider again and again until it returns false. One call
                // waits for something to send, writes it and returns.
                res.set_chunked_content_provider(
                    "text/event-stream",
                    [connection, keepAlive, identity, &server](size_t, httplib::DataSink& sink) {
                        std::unique_lock lock(connection->mutex);
                        // Set anew on each call, so a keep-alive goes out only after a full quiet
                        // interval.
                        auto deadline = std::chrono::steady_clock::now() + keepAlive;
                        while (connection->outgoing.empty() && !connection->closed && !server.stopping()) {
                            // The token is checked again while the stream is idle, so expiry or
                            // revocation ends a stream that is already open. Events already queued
                            // are sent first.
                            if (identity &&
                                identity->check(connection->token) != IdentityEndpoint::TokenState::Valid) {
                                std::string revoked =
                                    "event: auth_revoked\ndata: \"credential is no longer valid\"\n\n";
                                // Released before writing, since a slow client would otherwise
                                // block the store's listener in send.
                                lock.unlock();
                                sink.write(revoked.data(), revoked.size());
                                sink.done();
                                return false;
                            }
                            // Waits at most 50 ms at a time because neither a stopping server nor
                            // an expiring token signals this condition. With a 30000 ms interval
                            // it wakes many times, but queues the keep-alive only once the
                            // deadline has passed, which also ends the loop.
                            if (connection->changed.wait_until(
                                    lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                                 std::chrono::milliseconds(50))) ==
                                    std::cv_status::timeout &&
                                std::chrono::steady_clock::now() >= deadline) {
                                connection->outgoing.push_back("event: keep-alive\ndata: null\n\n");
                            }
                        }
                        // Tested before sending, so events still queued on a closed connection are
                        // dropped.
                        if (connection->closed || server.stopping()) {
                            lock.unlock();
                            sink.done();
                            return false;
                        }
                        // Everything queued goes out in one write, in order, and the lock is free
                        // again before the socket is touched.
                        std::string batch;
                        while (!connection->outgoing.empty()) {
                            batch += connection->outgoing.front();
                            connection->outgoing.pop_front();
                        }
                        lock.unlock();
                        return sink.write(batch.data(), batch.size());
                    },
                    [this, connection, id](bool) {
                        // Runs when the response is over, whether it succeeded or not. The
                        // listener is removed first, without holding m_mutex, and then the
                        // connection stops counting as open.
                        m_store->unlisten(id);
                        std::lock_guard lock(m_mutex);
                        m_connections.erase(connection);
                    });
                return;
            }
            if (req.method == "GET") {
                // Value and tag come from one call. The tag belongs to the whole location, since
                // it is taken before the query narrows the value.
                auto [value, tag] = m_store->readTagged(keys);
                if (req.get_header_value("X-Firebase-ETag") == "true") res.set_header("ETag", tag);
                if (!spec.isDefault()) value = QueryView::evaluate(QString(), spec, value).rawValue();
                res.set_content(value.dump(), "application/json");
                return;
            }
            if (req.method == "PUT") {
                nlohmann::json value = body();
                // With a tag, the write happens only if the location still has it. Otherwise the
                // 412 carries the current value and tag, so the client can retry without another
                // read.
                if (req.has_header("if-match")) {
                    auto conflict = m_store->compareAndSet(keys, req.get_header_value("if-match"), value);
                    if (conflict) {
                        res.status = 412;
                        res.set_header("ETag", conflict->second);
                        res.set_content(conflict->first.dump(), "application/json");
                        return;
                    }
                } else {
                    m_store->set(keys, value);
                }
                // Answers with what the store now holds instead of echoing the body.
                return answer(m_store->read(keys));
            }
            if (req.method == "PATCH") {
                m_store->update(keys, body());
                // Answers with the members sent, not the merged location, so the body is parsed a
                // second time.
                return answer(body());
            }
            if (req.method == "POST") {
                // The key is made here, and the client learns it from "name" unless it asked for a
                // silent answer.
                std::string key = platform::PushKeyGenerator::next().toStdString();
                m_store->set(DatabasePath::concat(keys, {key}), body());
                return answer({{"name", key}});
            }
            if (req.method == "DELETE") {
                // Deleting is writing null, so listeners learn of it in the same way as of a PUT.
                m_store->set(keys, nullptr);
                return answer(nullptr);
            }
            answerError(res, 405, "Method not allowed");
        } catch (const platform::DatabaseError& error) {
            answerError(res, 400, error.what());
        } catch (const std::exception& error) {
            answerError(res, 400, error.what());
        }
    });
}

void RtdbEndpoint::loadSeed(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the database seed " + file.string());
    // A parse failure is turned into an error naming the file, thrown before the store is touched,
    // so a bad seed leaves the data as it was.
    nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    if (tree.is_discarded()) throw std::runtime_error("the database seed " + file.string() + " is not JSON");
    // The empty key list is the root, so the seed replaces the whole tree instead of merging into
    // it.
    m_store->set({}, std::move(tree));
}

}  // namespace sandbox
