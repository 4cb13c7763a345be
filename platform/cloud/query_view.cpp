#include "platform/cloud/query_view.h"

#include "platform/cloud/json_tree.h"

#include <algorithm>
#include <map>
#include <set>

namespace platform {

QueryView::QueryView(QString key, QuerySpec spec, bool wantsValue, bool wantsChildren)
    : key_(std::move(key)), spec_(std::move(spec)), wantsValue_(wantsValue), wantsChildren_(wantsChildren) {}

nlohmann::json QueryView::childValue(const std::string& key) const {
    if (!source_.is_object()) return nullptr;
    auto it = source_.find(key);
    return it == source_.end() ? nlohmann::json() : *it;
}

bool QueryView::selects(const std::string& key, const nlohmann::json& value) const {
    return !value.is_null() && spec_.inRange(key, spec_.orderValue(value));
}

size_t QueryView::lowerBound(const std::string& key, const nlohmann::json& orderValue) const {
    size_t low = 0;
    size_t high = window_.size();
    while (low < high) {
        size_t mid = (low + high) / 2;
        const std::string& other = window_[mid];
        nlohmann::json otherValue = spec_.order == QuerySpec::Order::Key ? nlohmann::json()
                                                                         : spec_.orderValue(childValue(other));
        if (spec_.compare(other, otherValue, key, orderValue) < 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

std::vector<std::string> QueryView::computeWindow() const {
    std::vector<std::pair<std::string, nlohmann::json>> selected;
    if (source_.is_object()) {
        for (const auto& [key, child] : source_.items()) {
            if (selects(key, child)) selected.emplace_back(key, spec_.orderValue(child));
        }
    }
    std::sort(selected.begin(), selected.end(), [this](const auto& a, const auto& b) {
        return spec_.compare(a.first, a.second, b.first, b.second) < 0;
    });
    size_t from = 0;
    size_t to = selected.size();
    if (spec_.limitFirst) to = std::min(to, static_cast<size_t>(*spec_.limitFirst));
    if (spec_.limitLast && to - from > static_cast<size_t>(*spec_.limitLast)) from = to - *spec_.limitLast;
    std::vector<std::string> keys;
    keys.reserve(to - from);
    for (size_t i = from; i < to; ++i) keys.push_back(std::move(selected[i].first));
    return keys;
}

DatabaseEvent QueryView::childEvent(DatabaseEventType type, const std::string& key, nlohmann::json value,
                                    std::optional<size_t> index) const {
    DatabaseEvent event{type, DataSnapshot(QString::fromStdString(key), std::move(value)), std::nullopt};
    if (index && *index > 0) event.previousChildKey = QString::fromStdString(window_[*index - 1]);
    return event;
}

std::vector<DatabaseEvent> QueryView::apply(const std::vector<Put>& puts) {
    std::vector<DatabaseEvent> events;
    bool first = !loaded_;
    loaded_ = true;
    bool whole = first || spec_.hasLimit() || !source_.is_object();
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
        if (!before.count(put.path.front())) before.emplace(put.path.front(), childValue(put.path.front()));
    }
    for (const auto& put : puts) JsonTree::put(source_, put.path, put.value);
    bool changed = false;
    for (auto& [key, old] : before) {
        nlohmann::json now = childValue(key);
        if (old == now) continue;
        bool was = selects(key, old);
        bool is = selects(key, now);
        if (was) {
            size_t index = lowerBound(key, spec_.orderValue(old));
            if (index < window_.size() && window_[index] == key) {
                window_.erase(window_.begin() + static_cast<std::ptrdiff_t>(index));
            } else {
                window_.erase(std::find(window_.begin(), window_.end(), key));
            }
        }
        std::optional<size_t> index;
        if (is) {
            index = lowerBound(key, spec_.orderValue(now));
            window_.insert(window_.begin() + static_cast<std::ptrdiff_t>(*index), key);
        }
        changed = changed || was || is;
        if (!wantsChildren_) continue;
        if (was && !is) {
            events.push_back(childEvent(DatabaseEventType::ChildRemoved, key, std::move(old), std::nullopt));
        } else if (!was && is) {
            events.push_back(childEvent(DatabaseEventType::ChildAdded, key, std::move(now), index));
        } else if (was && is) {
            events.push_back(childEvent(DatabaseEventType::ChildChanged, key, std::move(now), index));
        }
    }
    if (changed && wantsValue_) events.push_back({DatabaseEventType::Value, snapshot(), std::nullopt});
}

void QueryView::applyWhole(const std::vector<Put>& puts, bool first, std::vector<DatabaseEvent>& events) {
    nlohmann::json before = source_;
    std::vector<std::string> oldWindow = std::move(window_);
    for (const auto& put : puts) JsonTree::put(source_, put.path, put.value);
    window_ = computeWindow();

    bool changed = false;
    std::set<std::string> newKeys(window_.begin(), window_.end());
    std::set<std::string> oldKeys(oldWindow.begin(), oldWindow.end());
    auto oldChild = [&](const std::string& key) {
        auto it = before.is_object() ? before.find(key) : before.end();
        return before.is_object() && it != before.end() ? *it : nlohmann::json();
    };
    for (const auto& key : oldWindow) {
        if (newKeys.count(key)) continue;
        changed = true;
        if (wantsChildren_) events.push_back(childEvent(DatabaseEventType::ChildRemoved, key, oldChild(key), std::nullopt));
    }
    for (size_t i = 0; i < window_.size(); ++i) {
        const std::string& key = window_[i];
        bool added = !oldKeys.count(key);
        if (!added && oldChild(key) == childValue(key)) continue;
        changed = true;
        if (wantsChildren_) {
            events.push_back(childEvent(added ? DatabaseEventType::ChildAdded : DatabaseEventType::ChildChanged,
                                        key, childValue(key), i));
        }
    }
    if (!source_.is_object() || !before.is_object()) changed = changed || before != source_;
    if ((first || changed) && wantsValue_) events.push_back({DatabaseEventType::Value, snapshot(), std::nullopt});
}

nlohmann::json QueryView::windowValue() const {
    if (!source_.is_object()) return source_;
    if (!spec_.hasFilter() && !spec_.hasLimit()) return source_;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& key : window_) out[key] = source_.at(key);
    return out.empty() ? nlohmann::json() : out;
}

DataSnapshot QueryView::snapshot() const { return DataSnapshot(key_, windowValue(), window_); }

DataSnapshot QueryView::evaluate(const QString& key, const QuerySpec& spec, nlohmann::json value) {
    QueryView view(key, spec, true, false);
    view.source_ = std::move(value);
    view.loaded_ = true;
    view.window_ = view.computeWindow();
    return view.snapshot();
}

}  // namespace platform
