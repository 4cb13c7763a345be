/*
 * Maps a theme position to the look of one card. Card is a chained builder around a single
 * TileCardLook: each setter changes a few fields and returns the same object, and the conversion
 * operator copies the finished look out. Some setters write the same fields, so in a chain the
 * later call wins. A position without a case yields nullopt, which tells dashboardTileAt() to try
 * the other layouts.
 */
#include "app/helpers/ui_helper.h"
#include "app/screens/home/tiles/styled_frame.h"
#include "app/screens/home/tiles/tile_looks.h"

namespace app {
namespace {

// Colours are written as 0xAARRGGBB: the first byte is the opacity, so opaque black is 0xFF000000
// and not 0.
constexpr std::uint32_t kCardWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kCardBlack = 0xFF000000u;
constexpr std::uint32_t kCardRed = 0xFFF44336u;
constexpr std::uint32_t kGrey300 = 0xFFE0E0E0u;
constexpr std::uint32_t kGrey400 = 0xFFBDBDBDu;
constexpr std::uint32_t kGrey500 = 0xFF9E9E9Eu;

// One member's card, built from the defaults by the few values its row names.
class Card {
public:
    // Sets only the member name and a corner radius of 10; the other fields keep TileCardLook's
    // defaults until a setter changes them.
    explicit Card(const char* member) {
        m_look.member = QString::fromUtf8(member);
        m_look.box = TileDecoration::rounded(10);
    }
    // A base box whose fill shows as a strip 6 high below the tile box.
    Card& ledge(std::uint32_t colour) {
        // The base is made anew, so calling this after shadowBase() would drop that shadow. The
        // bottom margin of 6 lifts the box and so uncovers the base.
        m_look.base = TileDecoration::rounded(10);
        m_look.base->fill = colour;
        m_look.boxMargins = {0, 0, 0, 6};
        return *this;
    }
    // A white base box carrying the shadow.
    Card& shadowBase(TileShadow shadow) {
        // Unlike ledge(), this leaves the box margins alone, so the box is not lifted off the
        // base.
        m_look.base = TileDecoration::rounded(10);
        m_look.base->fill = kCardWhite;
        m_look.base->shadows = {shadow};
        return *this;
    }
    // Fill and gradient are separate fields and neither setter clears the other, so a row may give
    // both.
    Card& fill(std::uint32_t colour) {
        m_look.box.fill = colour;
        return *this;
    }
    Card& border(double width, std::uint32_t colour) {
        m_look.box.borderWidth = width;
        m_look.box.borderColor = colour;
        return *this;
    }
    Card& gradient(TileGradient gradient) {
        m_look.box.gradient = std::move(gradient);
        return *this;
    }
    // Left to right, the colours spread evenly.
    Card& linear(std::uint32_t from, std::uint32_t to) {
        // The x coordinate runs from -1 at the left edge to 1 at the right, so the gradient needs
        // no pixel sizes.
        return gradient(TileGradient{{-1, 0}, {1, 0}, {from, to}, {}});
    }
    Card& tileGradient(std::uint32_t from, std::uint32_t to) {
        return gradient(UIHelper::tileGradient(from, to));
    }
    Card& shadow(TileShadow shadow) {
        // The list is replaced, not extended: a second call would leave just its own shadow.
        m_look.box.shadows = {shadow};
        return *this;
    }
    Card& homeCardIcon() {
        m_look.picture = TileCardLook::Picture::homeCardIcon;
        return *this;
    }
    Card& white() {
        // wide() writes these two colours as well, so the two setters should not meet in one chain
        // unless the later one is to win.
        m_look.titleColor = m_look.chevronColor = kCardWhite;
        return *this;
    }
    Card& panel(TileDecoration decoration, QMarginsF margins = {}) {
        m_look.picturePanel = std::move(decoration);
        m_look.picturePanelMargins = margins;
        return *this;
    }
    Card& background(const char* asset) {
        m_look.pictureBackground = QString::fromUtf8(asset);
        return *this;
    }
    Card& noChevrons() {
        m_look.chevrons = TileCardLook::Chevrons::none;
        return *this;
    }
    // This makes no base of its own, so the chain also needs ledge(). The box margins are the ones
    // ledge() sets.
    Card& rowOnBase() {
        m_look.rowOnBase = true;
        m_look.boxMargins = {0, 0, 0, 6};
        m_look.baseMargins = {};
        return *this;
    }
    // The smaller cards: title 15 sp, chevrons 1 % of the window height, padding 1 % of the window.
    Card& compact() {
        m_look.titleSize = 15;
        // The fixed chevron size is cleared as the percentage is set, so the look carries one of
        // the two and not both.
        m_look.chevronSize.reset();
        m_look.chevronSizePercent = 1.0;
        m_look.padding = TileCardLook::Padding::onePercent;
        return *this;
    }
    // The wide cards: HomeCardIcon, shares 3 : 5, HomeCardTitle and HomeCardArrow in `colour`.
    Card& wide(std::uint32_t colour) {
        // The shares are parts of 8: of 160 units the picture gets 60 and the text 100. The title
        // size, chevron size and padding are overwritten too, so a compact() later in the chain
        // would undo part of this.
        homeCardIcon();
        m_look.pictureShare = 3;
        m_look.textShare = 5;
        m_look.title = TileCardLook::Title::homeCard;
        m_look.titleSize.reset();
        m_look.titleColor = m_look.chevronColor = colour;
        m_look.chevronSize.reset();
        m_look.padding = TileCardLook::Padding::family;
        return *this;
    }
    // Gives access to fields that have no setter, such as the base's border. The reference points
    // into this Card and must not outlive it.
    TileCardLook& look() { return m_look; }
    // Lets a chain stand directly in a return statement. The look is copied while the temporary
    // Card still exists, so nothing refers to the Card afterwards.
    operator TileCardLook() const { return m_look; }

private:
    TileCardLook m_look;
};

TileShadow grey300Shadow() { return UIHelper::tileShadow(kGrey300); }

}  // namespace

// The primary colour is read on each call, so a look follows the flavor in force when the tile is
// made. Position 57 has no case because otherLayoutAt() claims it; a position given a case here
// would hide one there, as this function is asked first.
std::optional<TileCardLook> clientCardLook(int position) {
    const std::uint32_t p = primaryColour();
    // Shorthand for the rows below: at(kCardWhite, 0.4) is white at 40 % opacity.
    const auto at = withOpacity;
    switch (position) {
        case 24: {
            Card card("DextrelTile");
            TileDecoration panel;
            panel.fill = 0xFFED1B24u;
            panel.radii = {10, 80, 80, 10};
            return card.fill(kCardBlack).panel(panel).white();
        }
        case 25:
            return Card("CorbennyTile")
                .fill(kCardBlack)
                .background("assets/images/flavors/corbenny/tile_background.png")
                .homeCardIcon()
                .white();
        case 26: {
            // The radius is far more than half the side of a tile, so the rounding does not depend
            // on how large the panel turns out to be.
            TileDecoration circle = TileDecoration::rounded(1e6);
            circle.fill = at(kCardWhite, 0.4);
            return Card("TrevaskoTile").fill(0xFF9AD3FFu).panel(circle, {10, 10, 10, 10}).noChevrons();
        }
        case 27:
            return Card("InkwardenTile").fill(p).white();
        case 28:
            return Card("GorstaveTile")
                .ledge(p)
                .fill(p)
                .border(1, kCardWhite)
                .linear(0xFF6DDBFAu, kCardWhite);
        case 29:
            return Card("WexhollinTile").border(1, p);
        case 30:
            return Card("VarnholtTile").ledge(kCardRed).fill(kCardWhite).border(1, kCardRed);
        case 31:
            return Card("YeltmoorTile")
                .linear(0xFFDFF2CAu, 0xFFE8F7E4u)
                .shadow(TileShadow{kGrey300, {1, 0}, 5, 5});
        case 32:
            return Card("UlmerandTile").border(1, 0xFFFE8D00u);
        case 33:
            return Card("HolmspireTile").border(1, p);
        case 34:
            return Card("CorvithTile").border(1, p).tileGradient(at(0xFFFFD7D9u, 0.5), 0xFFFFBABDu);
        case 35:
            return Card("ZumbardyTile").ledge(p).fill(kCardWhite).border(2, p).homeCardIcon();
        case 36:
            // Both ends are the same colour and only the opacity changes, from 0 to 0x1A, which is
            // 26 of 255 or about 10 %.
            return Card("HestmorenTile").fill(p).border(1, p).linear(0x00741012u, 0x1A741012u);
        case 37:
            return Card("FernclaveTile").border(1, p);
        case 38:
            return Card("TazmerinTile").border(1, p);
        case 39:
            return Card("LorvatchTile")
                .fill(0xFFF7B130u)
                .background("assets/images/flavors/lorvatch/tile_background.png")
                .white();
        case 40:
            return Card("BurnaweTile")
                .fill(kCardBlack)
                .border(1, 0xFF007744u)
                .tileGradient(at(0xFF3E4095u, 0.15), at(0xFF3E4095u, 0.01));
        case 41:
            return Card("GlenvurstTile").ledge(kCardRed).fill(kCardWhite).border(1, kCardRed);
        case 42:
            return Card("MurbeckTile").fill(kCardBlack).border(1, p).tileGradient(0xFFE8FF88u, 0xFFFEFFFBu);
        case 43:
            return Card("VistroweTile").border(1, p);
        case 44:
            // ledge() supplies the base that the row goes on; rowOnBase() alone would leave the
            // look without one.
            return Card("PardolinTile").ledge(0xFFF7941Du).rowOnBase().white();
        case 45:
            return Card("JastrellTile").ledge(p).white();
        case 46:
            return Card("DrosswayTile")
                .ledge(0xFFAC2C43u)
                .border(1, 0xFFAC2C43u)
                .tileGradient(0xFFFEEF22u, 0xFFFFFBC3u);
        case 47:
            // The first colour has opacity 0, so the tint grows from nothing to 24 %.
            return Card("TolvenicTile").border(1, p).tileGradient(at(0xFFDDEF20u, 0), at(0xFF87EB00u, 0.24));
        case 48:
            // The shadow colour carries its own opacity: 0x1E is 30 of 255, about 12 %.
            return Card("RundevelTile")
                .shadowBase(UIHelper::tileShadow(0x1EFFC007u))
                .border(1, p)
                .tileGradient(at(0xFFFFC007u, 0.53), at(0xFFFFC007u, 0));
        case 49:
            return Card("ElmstrandTile").ledge(0xFFF08125u).fill(kCardWhite).border(1, p).homeCardIcon();
        case 50:
            return Card("FathorneTile").ledge(kCardRed).fill(kCardWhite).border(1, p);
        case 51:
            return Card("RethwoldTile")
                .border(1, kCardBlack)
                .tileGradient(0xFF3EB2E8u, 0xFF9EDEFCu)
                .shadow(UIHelper::tileShadow(kGrey400, 4));
        case 52:
            return Card("AbemportTile").ledge(0x66003CB2u).fill(kCardWhite).border(1, kCardBlack);
        case 53: {
            // A named Card is needed here because the base's border has no setter. `base` may be
            // dereferenced only after ledge() has created it, so the chain has to run before the
            // two border lines.
            Card card("SibrentaTile");
            card.ledge(p).fill(kCardWhite).border(1, p);
            card.look().base->borderColor = kCardBlack;
            card.look().base->borderWidth = 1.5;
            return card;
        }
        case 54:
            return Card("LathvaneTile").border(1, p).tileGradient(at(0xFFFEFFFBu, 0.24), at(0xFFE31E24u, 0));
        case 55: {
            // Takes the HomeCardTitle and the cleared title size of wide(), but not its shares,
            // padding or colours.
            Card card("MunkrelTile");
            card.border(1, p).tileGradient(at(0xFFFEFFFBu, 0.24), at(0xFFE31E24u, 0)).homeCardIcon();
            card.look().title = TileCardLook::Title::homeCard;
            card.look().titleSize.reset();
            return card;
        }
        case 56:
            return Card("YolbrineTile")
                .shadowBase(UIHelper::tileShadow(at(0xFF0379E2u, 0.1)))
                .border(1, p)
                .tileGradient(at(0xFF0379E2u, 0.15), at(0xFF027AE4u, 0.02));
        case 58:
            return Card("WyrmelleTile").fill(kCardWhite).border(1, p).shadow(grey300Shadow());
        case 59:
            return Card("FennoralTile").fill(kCardWhite).border(2, p).shadow(grey300Shadow());
        case 60:
            return Card("KrestwoldTile").ledge(p).fill(kCardWhite).border(2, p);
        case 61:
            return Card("PelmarchTile").ledge(p).fill(kCardWhite).border(2, p);
        case 62:
            return Card("JennafordTile").fill(kCardWhite).border(1, p).shadow(grey300Shadow());
        case 63:
            return Card("AbelwhistTile").fill(kCardWhite).border(1, p).shadow(grey300Shadow()).homeCardIcon();
        case 64:
            return Card("OsterwynTile").fill(kCardWhite).border(1, 0xFF526890u).shadow(grey300Shadow());
        case 65:
            return Card("IstervaneTile").fill(kCardWhite).border(1, p).shadow(grey300Shadow());
        case 66:
            return Card("NolgraveTile").fill(kCardWhite).border(2, p).shadow(grey300Shadow());
        case 67:
            return Card("JesklinTile")
                .shadowBase(UIHelper::tileShadow(0x1E7EC6DCu))
                .border(1, p)
                .tileGradient(at(0xFF7EC6DCu, 0.53), at(kCardWhite, 0))
                .homeCardIcon()
                .compact();
        case 68:
            return Card("ZendrovoTile").fill(kCardWhite).border(1, p).shadow(UIHelper::tileShadow(kGrey500));
        case 70:
            return Card("GrisvoldTile").fill(kCardWhite).border(2, 0xFF09C3C8u).shadow(grey300Shadow());
        case 71:
            return Card("VonkastelTile").fill(kCardWhite).border(2, p).shadow(grey300Shadow());
        case 72:
            return Card("EmberlottTile")
                .fill(kCardWhite)
                .border(2, p)
                .shadow(UIHelper::tileShadow(at(p, 0.5)));
        case 73:
            return Card("WimbrastTile").fill(kCardWhite).border(2, p).shadow(grey300Shadow());
        case 74:
            return Card("HalvenryTile").fill(kCardWhite).border(2, p).shadow(grey300Shadow());
        case 75:
            return Card("DelgannetTile").fill(kCardWhite).border(2, p).shadow(grey300Shadow());
        case 76:
            // The fill is set to full transparency, so it adds no colour of its own inside the
            // border.
            return Card("OrmbelineTile").fill(0x00000000u).border(2.5, p).wide(kCardBlack);
        case 77:
            return Card("NuvestraTile")
                .fill(kCardWhite)
                .border(1, p)
                .shadow(UIHelper::tileShadow(at(p, 0.1)))
                .wide(0xFF092E7Du);
        case 79: {
            Card card("ImbrosaTile");
            // The chain's result can be dropped because the setters change `card` itself.
            card.shadowBase(UIHelper::tileShadow(0x1E7EC6DCu))
                .border(1, p)
                .tileGradient(at(0xFFEEA301u, 0.75), at(0xFFEEA301u, 0.2))
                .compact();
            // Set through look() because compact() covers the chevrons, title and padding but not
            // the picture's side.
            card.look().pictureSidePercent = 4.0;
            return card;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace app
