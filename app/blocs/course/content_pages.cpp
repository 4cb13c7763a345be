/*
 * Keeps a listing as shared pages and makes them look like one sequence for lookup, joining and
 * comparison. The total size is kept beside the pages and grows with each append, so it needs no
 * walk.
 */
#include "app/blocs/course/content_pages.h"

#include <algorithm>

namespace app {

void ContentPages::append(Page page) {
    // An empty page is never stored: front() reads the first item of the first page without a
    // check.
    if (page.empty()) return;
    m_size += page.size();
    m_pages.push_back(std::make_shared<const Page>(std::move(page)));
}

// With pages of 20 and 5 items, index 22 passes the first page and becomes 2 in the second.
const CourseRecordData& ContentPages::at(std::size_t index) const {
    for (const auto& page : m_pages) {
        if (index < page->size()) return (*page)[index];
        index -= page->size();
    }
    return m_pages.back()->back();  // unreachable for a valid index
}

ContentPages::Page ContentPages::items() const {
    Page all;
    all.reserve(m_size);
    for (const auto& page : m_pages) all.insert(all.end(), page->begin(), page->end());
    return all;
}

bool ContentPages::extends(const ContentPages& earlier) const {
    if (earlier.m_pages.size() > m_pages.size()) return false;
    // Compares page pointers, not items, so equal items fetched again do not count as an
    // extension.
    return std::equal(earlier.m_pages.begin(), earlier.m_pages.end(), m_pages.begin());
}

bool ContentPages::operator==(const ContentPages& other) const {
    if (m_size != other.m_size) return false;
    if (m_pages == other.m_pages) return true;
    for (std::size_t i = 0; i < m_size; ++i)
        if (!(at(i) == other.at(i))) return false;
    return true;
}

}  // namespace app
