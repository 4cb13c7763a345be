#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/models/course_record_data.h"

namespace app {

// The items of a folder listing, held as the unchanging pages they arrived in. A copy shares the
// pages, so a state made after each page costs that page alone, never a copy of all before it.
class ContentPages {
public:
    using Page = std::vector<CourseRecordData>;

    ContentPages() = default;
    explicit ContentPages(Page items) { append(std::move(items)); }

    void append(Page page);
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // `index` < size().
    const CourseRecordData& at(std::size_t index) const;
    const CourseRecordData& front() const { return m_pages.front()->front(); }
    // Every item in order, for callers that need one list.
    Page items() const;

    // Whether these pages begin with the very pages of `earlier` (a listing grown by pages).
    bool extends(const ContentPages& earlier) const;

    // Same items in the same order, however they are paged.
    bool operator==(const ContentPages& other) const;

private:
    std::vector<std::shared_ptr<const Page>> m_pages;
    std::size_t m_size = 0;
};

}  // namespace app
