/*
 * Keeps the current result of one query and turns batches of puts into events. It holds the
 * location's data and a window, the selected keys in query order; a batch changes the data first,
 * then the window, and any value event follows the child events. Small changes are judged child by
 * child, while others recompute the window and compare it with the old one. A one-off evaluation
 * uses the same window computation without producing events.
 */
#include "platform/cloud/query_view.h"

#include "platform/cloud/json_tree.h"

#include <algorithm>
#include <map>
#include <set>

namespace platform {

QueryView::QueryView(QString key, QuerySpec spec, bool wantsValue, bool wantsChildren)
    : m_key(std::move(key)),
      m_spec(std::move(spec)),
      m_wantsValue(wantsValue),
      m_wantsChildren(wantsChildren) {}

nlohmann::json QueryView::childValue(const std::string& key) const {
    if (!m_source.is_object()) return nullptr;
    auto it = m_source.find(key);
    return it == m_source.end() ? nlohmann::json() : *it;
}

bool QueryView::selects(const std::string& key, const nlohmann::json& value) const {
    return !value.is_null() && m_spec.inRange(key, m_spec.orderValue(value));
}

// Binary search for the first window position that does not sort before the given key and order
// value. The other keys' values are read from m_source as it is at the time of the call.
size_t QueryView::lowerBound(const std::string& key, const nlohmann::json& orderValue) const {
    size_t low = 0;
    size_t high = m_window.size();
    while (low < high) {
        size_t mid = (low + high) / 2;
        const std::string& other = m_window[mid];
        // Ordering by key needs no values, so the copy of the child is spared.
        nlohmann::json otherValue =
            m_spec.order == QuerySpec::Order::Key ? nlohmann::json() : m_spec.orderValue(childValue(other));
        if (m_spec.compare(other, otherValue, key, orderValue) < 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

std::vector<std::string> QueryView::computeWindow() const {
    std::vector<std::pair<std::string, nlohmann::json>> selected;
    if (m_source.is_object()) {
        for (const auto& [key, child] : m_source.items()) {
            if (selects(key, child)) selected.emplace_back(key, m_spec.orderValue(child));
        }
    }
    std::sort(selected.begin(), selected.end(), [this](const auto& a, const auto& b) {
        return m_spec.compare(a.first, a.second, b.first, b.second) < 0;
    });
    size_t from = 0;
    size_t to = selected.size();
    // With both limits the first one cuts before the last one: of 10 selected children, a first
    // limit of 5 and a last limit of 2 keep positions 3 and 4.
    if (m_spec.limitFirst) to = std::min(to, static_cast<size_t>(*m_spec.limitFirst));
    if (m_spec.limitLast && to - from > static_cast<size_t>(*m_spec.limitLast)) from = to - *m_spec.limitLast;
    std::vector<std::string> keys;
    keys.reserve(to - from);
    for (size_t i = from; i < to; ++i) keys.push_back(std::move(selected[i].first));
    return keys;
}

DatabaseEvent QueryView::childEvent(DatabaseEventType type, const std::string& key, nlohmann::json value,
                                    std::optional<size_t> index) const {
    DatabaseEvent event{type, DataSnapshot(QString::fromStdString(key), std::move(value)), std::nullopt};
    // The neighbour is read from m_window, so the window must already be up to date. The first
    // child has no previous key, and removals pass no index.
    if (index && *index > 0) event.previousChildKey = QString::fromStdString(m_window[*index - 1]);
    return event;
}

std::vector<DatabaseEvent> QueryView::apply(const std::vector<Put>& puts) {
    std::vector<DatabaseEvent> events;
    bool first = !m_loaded;
    m_loaded = true;
    // With a limit, a change to one child can push another in or out, and a leaf or a first load
    // has no earlier children to build on.
    bool whole = first || m_spec.hasLimit() || !m_source.is_object();
    // A put with an empty path replaces the whole node. Sending it the other way also guarantees
    // that applyIncremental can take the first key of each path.
    for (const auto& put : puts) whole = whole || put.path.empty();
    if (whole) {
        applyWhole(puts, first, events);
    } else {
        applyIncremental(puts, events);
    }
    return events;
}

// Without a limit a child's place in the window depends only on its own value, so only the
// children the batch touched are looked at.
void QueryView::applyIncremental(const std::vector<Put>& puts, std::vector<DatabaseEvent>& events) {
    std::map<std::string, nlohmann::json> before;
    for (const auto& put : puts) {
        // The old value is saved once per child before any put is applied, so several puts below
        // one child count as a single change.
        if (!before.count(put.path.front())) before.emplace(put.path.front(), childValue(put.path.front()));
    }
    for (const auto& put : puts) JsonTree::put(m_source, put.path, put.value);
    bool changed = false;
    for (auto& [key, old] : before) {
        nlohmann::json now = childValue(key);
        if (old == now) continue;
        bool was = selects(key, old);
        bool is = selects(key, now);
        if (was) {
            // The key still stands where its old value placed it, so the search uses the old order
            // value.
            size_t index = lowerBound(key, m_spec.orderValue(old));
            // m_source already holds the new values of the whole batch, so another changed child
            // can lead the search astray. The position counts only if the key is really there.
            if (index < m_window.size() && m_window[index] == key) {
                m_window.erase(m_window.begin() + static_cast<std::ptrdiff_t>(index));
            } else {
                // Without a limit, a key that was selected is in the window, so this search finds
                // it.
                m_window.erase(std::find(m_window.begin(), m_window.end(), key));
            }
        }
        std::optional<size_t> index;
        if (is) {
            index = lowerBound(key, m_spec.orderValue(now));
            m_window.insert(m_window.begin() + static_cast<std::ptrdiff_t>(*index), key);
        }
        // A child outside the range both before and after gives no event at all.
        changed = changed || was || is;
        if (!m_wantsChildren) continue;
        if (was && !is) {
            events.push_back(childEvent(DatabaseEventType::ChildRemoved, key, std::move(old), std::nullopt));
        } else if (!was && is) {
            events.push_back(childEvent(DatabaseEventType::ChildAdded, key, std::move(now), index));
        } else if (was && is) {
            // A child that only moved within the order is reported as changed too, with its new
            // previous key.
            events.push_back(childEvent(DatabaseEventType::ChildChanged, key, std::move(now), index));
        }
    }
    if (changed && m_wantsValue) events.push_back({DatabaseEventType::Value, snapshot(), std::nullopt});
}

void QueryView::applyWhole(const std::vector<Put>& puts, bool first, std::vector<DatabaseEvent>& events) {
    // The old data is copied because removals report the old value and changes are found by
    // comparing with it.
    nlohmann::json before = m_source;
    std::vector<std::string> oldWindow = std::move(m_window);
    for (const auto& put : puts) JsonTree::put(m_source, put.path, put.value);
    m_window = computeWindow();

    bool changed = false;
    std::set<std::string> newKeys(m_window.begin(), m_window.end());
    std::set<std::string> oldKeys(oldWindow.begin(), oldWindow.end());
    auto oldChild = [&](const std::string& key) {
        auto it = before.is_object() ? before.find(key) : before.end();
        return before.is_object() && it != before.end() ? *it : nlohmann::json();
    };
    for (const auto& key : oldWindow) {
        // A key can leave because of a limit alone: with a first limit of 2 and window a, c,
        // adding b gives a, b, so c is removed and then b is added after a.
        if (newKeys.count(key)) continue;
        changed = true;
        if (m_wantsChildren)
            events.push_back(childEvent(DatabaseEventType::ChildRemoved, key, oldChild(key), std::nullopt));
    }
    for (size_t i = 0; i < m_window.size(); ++i) {
        const std::string& key = m_window[i];
        bool added = !oldKeys.count(key);
        // A child with the same value gives no event, even if its position shifted.
        if (!added && oldChild(key) == childValue(key)) continue;
        changed = true;
        if (m_wantsChildren) {
            events.push_back(
                childEvent(added ? DatabaseEventType::ChildAdded : DatabaseEventType::ChildChanged, key,
                           childValue(key), i));
        }
    }
    // A leaf has no children in the window, so a change from 5 to 6 shows only by comparing the
    // nodes. Between two objects, changes outside the window do not count.
    if (!m_source.is_object() || !before.is_object()) changed = changed || before != m_source;
    // The first load reports a value even when the location is empty, so a listener learns that
    // nothing is there.
    if ((first || changed) && m_wantsValue)
        events.push_back({DatabaseEventType::Value, snapshot(), std::nullopt});
}

nlohmann::json QueryView::windowValue() const {
    // A leaf or null is returned as it is, whatever range or limit the query has.
    if (!m_source.is_object()) return m_source;
    if (!m_spec.hasFilter() && !m_spec.hasLimit()) return m_source;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& key : m_window) out[key] = m_source.at(key);
    // A query that selects nothing yields null, the same as an absent node.
    return out.empty() ? nlohmann::json() : out;
}

// The window goes along because a JSON object sorts its members by text and would lose the query
// order.
DataSnapshot QueryView::snapshot() const { return DataSnapshot(m_key, windowValue(), m_window); }

DataSnapshot QueryView::evaluate(const QString& key, const QuerySpec& spec, nlohmann::json value) {
    QueryView view(key, spec, true, false);
    view.m_source = std::move(value);
    view.m_loaded = true;
    view.m_window = view.computeWindow();
    return view.snapshot();
}

}  // namespace platform
