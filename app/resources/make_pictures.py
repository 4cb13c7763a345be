#!/usr/bin/python3
"""Writes the app's pictures, bundled typeface and resource list.

Icons are Material Design Icons glyphs (npm package @mdi/svg, Apache 2.0); the typeface is
Poppins (npm package @fontsource/poppins, SIL Open Font License 1.1), which ships only web
fonts: the latin, latin-ext and devanagari subsets of each weight are merged into one TrueType
file, since Qt loads neither WOFF nor a family split over files. Brand pictures are drawn here
in the flavor's colours (app/flavors/flavor_config.h).

    cd "$(mktemp -d)" && npm pack @mdi/svg @fontsource/poppins
    mkdir mdi poppins && tar xzf mdi-svg-*.tgz -C mdi && tar xzf fontsource-poppins-*.tgz -C poppins
    /usr/bin/python3 <repo>/app/resources/make_pictures.py mdi/package poppins/package

Needs python3-fonttools (apt). Hand-drawn pictures that are not listed here (done, no_data,
camera, gallery, use_ai) are kept as they are.
"""

import os
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
IMAGES = HERE / "assets" / "images"
FONTS = HERE / "fonts"

# Flavor key and colours, as in app/flavors/flavor_config.h.
FLAVOR = "velmora_classes"
PRIMARY = "#F38D1B"
PRIMARY_DARK = "#B9630A"
PRIMARY_TINT = "#FDEBD6"
LIVE_RED = "#F44336"  # the live badge's colour in app/ui/live_tag.cpp

INK = "#37474F"  # plain interface icons
NAV_INK = "#212121"  # app bar and bottom navigation, drawn beside black captions
GREEN, RED, GREY, BLUE, PURPLE, AMBER = "#2E7D32", "#E53935", "#9E9E9E", "#1E88E5", "#8E24AA", "#FFA000"

# Fixed pictures (assets/images/): file base name, glyph, colour.
FIXED = [
    ("add_doubt", "comment-question-outline", INK),
    ("attachment", "paperclip", INK),
    ("send", "send", PRIMARY),
    ("add_discussion", "comment-plus-outline", INK),
    ("quiz_overview", "clipboard-list-outline", INK),
    ("chat_send", "send-circle", PRIMARY),
    ("chat_reply", "reply", INK),
    ("delete", "delete-outline", RED),
    ("pause", "pause-circle-outline", INK),
    ("share", "share-variant", INK),
    ("redirect", "open-in-new", INK),
    ("close", "close", INK),
    ("time", "clock-outline", INK),
    ("lock", "lock", GREY),
    ("calender", "calendar-month-outline", INK),
    ("duration", "timer-outline", INK),
    ("groups", "account-group-outline", INK),
    ("new", "new-box", RED),  # stands for new.gif: a still picture of the same name
    ("refer_earn", "gift-outline", PRIMARY),
    ("counselling_content", "account-tie-voice-outline", BLUE),
    ("course_plan_chek", "checkbox-marked-circle", GREEN),
    ("course_plan_unchek", "checkbox-blank-circle-outline", GREY),
    ("upcomming_live_video", "calendar-clock", LIVE_RED),
    ("view_pdf_dialog", "file-pdf-box", RED),
    ("view_pdf_one", "file-eye-outline", RED),
    ("view_pdf_two", "file-document-multiple-outline", RED),
    ("audio_content", "headphones", PURPLE),
    ("daily_quiz_content", "calendar-question", AMBER),
    ("daily_quiz_content_new", "calendar-star", AMBER),
    ("content_pdf", "file-pdf-box", RED),
    ("content_study_material", "book-open-page-variant-outline", BLUE),
    ("folder", "folder", AMBER),
    ("folder_pdf", "folder-file-outline", RED),
    ("folder_doc", "folder-text-outline", BLUE),
    ("test_view_pdf", "file-eye", RED),
    ("test_marks", "star-circle-outline", AMBER),
    ("test_questions", "help-circle-outline", BLUE),
    ("test_minutes", "timer-sand", INK),
    ("result_accuracy", "bullseye-arrow", BLUE),
    ("result_unattempted_ques", "minus-circle-outline", GREY),
    ("result_incorrect_ques", "close-circle-outline", RED),
    ("result_correct_ques", "check-circle-outline", GREEN),
    ("result_percentile", "percent-circle-outline", PURPLE),
    ("result_rank", "trophy-outline", AMBER),
    ("result_score", "scoreboard-outline", PRIMARY),
    ("drawer_home", "home-outline", INK),
    ("drawer_clear_cache", "broom", INK),
    ("drawer_help_chat", "chat-question-outline", INK),
    ("drawer_syllabus", "format-list-checks", INK),
    ("drawer_feed", "newspaper-variant-outline", INK),
    ("drawer_social_help", "handshake-outline", INK),
    ("drawer_call_us", "phone-outline", INK),
    ("drawer_refer_and_earn", "gift-outline", INK),
    ("drawer_app_category", "view-grid-outline", INK),
    ("drawer_refund_policy", "cash-refund", INK),
    ("drawer_privacy_policy", "shield-lock-outline", INK),
    ("drawer_terms_conditions", "file-sign", INK),
    ("drawer_my_books", "bookshelf", INK),
    ("drawer_help", "help-circle-outline", INK),
    ("drawer_eligibility_calculator", "calculator-variant-outline", INK),
    ("drawer_testimonial", "comment-quote-outline", INK),
    ("drawer_timetable", "timetable", INK),
    ("drawer_my_doubts", "comment-question-outline", INK),
    ("drawer_student_progress_report", "chart-line", INK),
    ("drawer_external_book", "book-arrow-right-outline", INK),
    ("drawer_live_test", "clipboard-text-clock-outline", INK),
    ("drawer_create_test", "clipboard-edit-outline", INK),
    ("drawer_job_alerts", "briefcase-search-outline", INK),
    ("drawer_downloads", "download-outline", INK),
    ("drawer_app_tutorial", "play-circle-outline", INK),
    ("drawer_logout", "logout", INK),
    ("drawer_share", "share-variant-outline", INK),
    ("drawer_rate", "star-outline", INK),
    ("drawer_setting", "cog-outline", INK),
    ("drawer_my_zone", "account-circle-outline", INK),
    ("drawer_my_purchases", "shopping-outline", INK),
]

# The flavor's bar icons (assets/images/flavors/<key>/), drawn plain; search and notification
# are tinted by the app with the app bar's icon colour.
FLAVOR_GLYPHS = [
    ("search", "magnify", "#000000"),
    ("notification", "bell-outline", "#000000"),
    ("drawerIcon", "menu", NAV_INK),
    ("bottom_nav_home", "home", NAV_INK),
    ("bottom_nav_timetable", "timetable", NAV_INK),
    ("bottom_nav_downloads", "download", NAV_INK),
    ("bottom_nav_help", "chat-question-outline", NAV_INK),
]

# The flavor's tile pictures: the glyph in the primary colour on a tinted rounded square.
TILES = [
    ("tile_icon", "apps"),
    ("courses", "book-open-page-variant"),
    ("my_courses", "book-account-outline"),
    ("paid_courses", "currency-inr"),
    ("linked_courses", "link-variant"),
    ("categerised_courses", "shape-outline"),
    ("category_wise_courses", "folder-multiple-outline"),
    ("free_folder_courses", "folder-star-outline"),
    ("free_class", "school-outline"),
    ("free_tests", "clipboard-check-outline"),
    ("tests", "clipboard-text-outline"),
    ("test_pass", "ticket-confirmation-outline"),
    ("test_maker", "clipboard-edit-outline"),
    ("live_test", "clipboard-text-clock-outline"),
    ("quiz", "head-question-outline"),
    ("daily_quiz", "calendar-question"),
    ("saved_question", "bookmark-outline"),
    ("notes", "note-text-outline"),
    ("docs", "file-document-outline"),
    ("eBooks", "book-open-variant"),
    ("external_books", "book-arrow-right-outline"),
    ("audio", "headphones"),
    ("store", "storefront-outline"),
    ("syllabus", "format-list-checks"),
    ("timetable", "timetable"),
    ("feed", "newspaper-variant-outline"),
    ("discussion", "forum-outline"),
    ("instant_doubts", "chat-question-outline"),
    ("counselling", "account-tie-voice-outline"),
    ("workshops", "presentation"),
    ("my_zone", "account-circle-outline"),
    ("downloads", "download-circle-outline"),
    ("recent_activity", "history"),
    ("student_progress_report", "chart-line"),
    ("current_affairs", "newspaper"),
    ("blog", "post-outline"),
    ("quick_links", "link-box-variant-outline"),
    ("featured_videos", "play-box-multiple-outline"),
    ("shorts", "cellphone-play"),
    ("video_shorts", "movie-open-play-outline"),
    ("market_news", "finance"),
    ("stock_tracker", "trending-up"),
    ("pedometer", "walk"),
    ("job_alert_combined_tile", "briefcase-outline"),
    ("job_alert_admit_card", "card-account-details-outline"),
    ("job_alert_results", "file-chart-outline"),
    ("job_alert_vacancy", "briefcase-search-outline"),
]

# Numbered filter tiles: a base glyph with the tile's number in a badge.
NUMBERS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
NUMBERED_TILES = [("folder_filter", "folder-outline", 9), ("korvel_filter", "filter-outline", 8)]

WEIGHTS = {400: "Regular", 500: "Medium", 600: "SemiBold", 700: "Bold"}
FONT_SUBSETS = ["latin", "latin-ext", "devanagari"]

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n'


def glyph_path(mdi: Path, name: str) -> str:
    text = (mdi / "svg" / f"{name}.svg").read_text()
    paths = re.findall(r'<path d="([^"]+)"', text)
    if len(paths) != 1:
        raise SystemExit(f"{name}: expected one path, found {len(paths)}")
    return paths[0]


def placed(d: str, x: float, y: float, size: float, fill: str) -> str:
    """The 24-unit glyph scaled to `size` with its corner at (x, y)."""
    return f'<path transform="translate({x:g} {y:g}) scale({size / 24:g})" d="{d}" fill="{fill}"/>'


def icon_svg(d: str, fill: str) -> str:
    return SVG.format(w=48, h=48, body=placed(d, 0, 0, 48, fill))


def tile_svg(d: str, badge: str | None = None) -> str:
    body = f'<rect x="2" y="2" width="92" height="92" rx="22" fill="{PRIMARY_TINT}"/>'
    body += placed(d, 20, 20, 56, PRIMARY)
    if badge:
        body += '<circle cx="72" cy="72" r="17" fill="#FFFFFF"/>'
        body += placed(badge, 57, 57, 30, PRIMARY_DARK)
    return SVG.format(w=96, h=96, body=body)


def brand_mark(x: float, y: float, size: float) -> str:
    """The institute's mark: a white "V" on a primary rounded square."""
    s = size / 256
    return (f'<g transform="translate({x:g} {y:g}) scale({s:g})">'
            f'<rect x="8" y="8" width="240" height="240" rx="56" fill="{PRIMARY}"/>'
            '<path d="M68 78 L128 190 L188 78" fill="none" stroke="#FFFFFF" stroke-width="30"'
            ' stroke-linecap="round" stroke-linejoin="round"/></g>')


def text(x, y, size, weight, fill, content, anchor="start"):
    return (f'<text x="{x}" y="{y}" font-family="Poppins" font-size="{size}" font-weight="{weight}"'
            f' fill="{fill}" text-anchor="{anchor}">{content}</text>')


def pill(w, h, fill, label, dot=False):
    body = f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h / 2:g}" fill="{fill}"/>'
    cx = w / 2
    if dot:
        body += f'<circle cx="{h / 2:g}" cy="{h / 2:g}" r="{h / 7:g}" fill="#FFFFFF"/>'
        cx = (w + h * 0.6) / 2
    body += text(f"{cx:g}", f"{h * 0.68:g}", f"{h * 0.46:g}", 600, "#FFFFFF", label, "middle")
    return SVG.format(w=w, h=h, body=body)


def brand_pictures() -> dict[str, str]:
    # Backgrounds, banner and main tiles fill their canvas edge to edge (the screens round or
    # clip them); their circles run past the edge, which the canvas cuts off.
    tall = (390, 844)
    return {
        "app_logo": SVG.format(w=256, h=256, body=brand_mark(0, 0, 256)),
        "splash_logo": SVG.format(w=256, h=256, body=brand_mark(0, 0, 256)),
        "toolbar_logo": SVG.format(w=216, h=48, body=brand_mark(2, 6, 36) + text(
            46, 32, 19, 600, "#222222", f'Velmora <tspan font-weight="400" fill="{PRIMARY}">Classes</tspan>')),
        "opening_background": SVG.format(w=tall[0], h=tall[1], body=(
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFF4E6"/><stop offset="1" stop-color="#FFFFFF"/>'
            '</linearGradient></defs>'
            f'<rect width="{tall[0]}" height="{tall[1]}" fill="url(#g)"/>'
            f'<circle cx="330" cy="90" r="120" fill="{PRIMARY}" opacity="0.15"/>'
            f'<circle cx="40" cy="300" r="80" fill="{PRIMARY}" opacity="0.10"/>'
            f'<circle cx="360" cy="780" r="90" fill="{PRIMARY}" opacity="0.08"/>')),
        # Darker towards the foot, where primary-coloured buttons may sit on it; the circles
        # keep clear of the middle, where the logo goes.
        "login_option_bg": SVG.format(w=tall[0], h=tall[1], body=(
            '<defs><linearGradient id="o" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0.3" stop-color="{PRIMARY}"/><stop offset="1" stop-color="{PRIMARY_DARK}"/>'
            '</linearGradient></defs>'
            f'<rect width="{tall[0]}" height="{tall[1]}" fill="url(#o)"/>'
            '<circle cx="360" cy="60" r="110" fill="#FFFFFF" opacity="0.12"/>'
            '<circle cx="0" cy="520" r="90" fill="#FFFFFF" opacity="0.08"/>')),
        "top_curve": SVG.format(w=400, h=40, body='<path d="M0 40 Q200 -20 400 40 Z" fill="#FFFFFF"/>'),
        "banner": SVG.format(w=1080, h=360, body=(
            '<defs><linearGradient id="b" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{PRIMARY}"/><stop offset="1" stop-color="{PRIMARY_DARK}"/>'
            '</linearGradient></defs>'
            '<rect width="1080" height="360" fill="url(#b)"/>'
            '<circle cx="930" cy="60" r="190" fill="#FFFFFF" opacity="0.10"/>'
            '<circle cx="1010" cy="330" r="120" fill="#FFFFFF" opacity="0.08"/>'
            + brand_mark(80, 100, 160)
            + text(290, 175, 64, 700, "#FFFFFF", "Velmora Classes")
            + text(292, 235, 32, 400, "#FFFFFF", "Learn at your own pace"))),
        "main_primary_tile": SVG.format(w=320, h=160, body=(
            f'<rect width="320" height="160" fill="{PRIMARY}"/>'
            '<circle cx="280" cy="20" r="90" fill="#FFFFFF" opacity="0.14"/>'
            '<circle cx="30" cy="150" r="60" fill="#FFFFFF" opacity="0.10"/>')),
        "main_secondary_tile": SVG.format(w=320, h=160, body=(
            f'<rect width="320" height="160" fill="{PRIMARY_TINT}"/>'
            f'<circle cx="280" cy="20" r="90" fill="{PRIMARY}" opacity="0.12"/>'
            f'<circle cx="30" cy="150" r="60" fill="{PRIMARY}" opacity="0.08"/>')),
        "live_tag": pill(120, 44, LIVE_RED, "LIVE", dot=True),
        "upcomming_tag": pill(180, 44, PRIMARY, "UPCOMING"),
    }


def write(path: Path, content: str, written: list[Path]):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(content)
    written.append(path)


def make_fonts(fontsource: Path, written: list[Path]):
    from fontTools.merge import Merger
    from fontTools.ttLib import TTFont
    import tempfile

    FONTS.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for weight, style in WEIGHTS.items():
            parts = []
            for subset in FONT_SUBSETS:
                font = TTFont(fontsource / "files" / f"poppins-{subset}-{weight}-normal.woff", recalcTimestamp=False)
                font.flavor = None
                part = os.path.join(tmp, f"{subset}-{weight}.ttf")
                font.save(part)
                parts.append(part)
            merged = Merger().merge(parts)
            # The web fonts name medium and semibold as families of their own; the typographic
            # names keep one "Poppins" family with four weights.
            merged["name"].setName("Poppins", 16, 3, 1, 0x409)
            merged["name"].setName(style, 17, 3, 1, 0x409)
            # The same sources give the same file: the dates are the web font's, not today's.
            source_head = TTFont(parts[0])["head"]
            merged["head"].created, merged["head"].modified = source_head.created, source_head.modified
            merged.recalcTimestamp = False
            out = FONTS / f"Poppins-{style}.ttf"
            merged.save(out)
            written.append(out)
    write(FONTS / "OFL.txt", (fontsource / "LICENSE").read_text(), written)


def write_qrc():
    files = sorted(p.relative_to(HERE).as_posix() for p in (HERE / "assets").rglob("*") if p.is_file())
    files += sorted(p.relative_to(HERE).as_posix() for p in FONTS.iterdir() if p.is_file())
    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/">']
    lines += [f"    <file>{f}</file>" for f in files]
    lines += ["</qresource>", "</RCC>", ""]
    (HERE / "app_resources.qrc").write_text("\n".join(lines))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    mdi, fontsource = Path(sys.argv[1]), Path(sys.argv[2])
    written: list[Path] = []
    credits = []
    flavor_dir = IMAGES / "flavors" / FLAVOR

    def icon(path: Path, glyph: str, content: str):
        write(path, content, written)
        credits.append(f"{path.relative_to(IMAGES).as_posix()}: {glyph}")

    for name, glyph, fill in FIXED:
        icon(IMAGES / f"{name}.svg", glyph, icon_svg(glyph_path(mdi, glyph), fill))
    for name, glyph, fill in FLAVOR_GLYPHS:
        icon(flavor_dir / f"{name}.svg", glyph, icon_svg(glyph_path(mdi, glyph), fill))
    for name, glyph in TILES:
        icon(flavor_dir / f"{name}.svg", glyph, tile_svg(glyph_path(mdi, glyph)))
    for prefix, glyph, count in NUMBERED_TILES:
        for i in range(count):
            badge = f"numeric-{i + 1}-circle"
            icon(flavor_dir / f"{prefix}_{NUMBERS[i]}.svg", f"{glyph}, {badge}",
                 tile_svg(glyph_path(mdi, glyph), glyph_path(mdi, badge)))
    for name, content in brand_pictures().items():
        write(flavor_dir / f"{name}.svg", content, written)

    licence = (mdi / "LICENSE").read_text().rstrip() + "\n\n"
    licence += Path("/usr/share/common-licenses/Apache-2.0").read_text()
    write(IMAGES / "ICONS-LICENSE.txt", licence, written)
    write(IMAGES / "ICONS.txt",
          "Icons from Material Design Icons (@mdi/svg " + package_version(mdi) + "), recoloured and\n"
          "placed on tiles; the licence is in ICONS-LICENSE.txt. Picture: glyph.\n\n"
          + "\n".join(credits) + "\n", written)
    make_fonts(fontsource, written)
    write_qrc()
    print(f"{len(written)} files written")


def package_version(package: Path) -> str:
    return re.search(r'"version":\s*"([^"]+)"', (package / "package.json").read_text()).group(1)


if __name__ == "__main__":
    main()
