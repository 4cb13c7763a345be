/*
 * Checks what identifies a playable resource and what it reports about itself. Equality and
 * hashing are tried on resources that differ in name, labels, options or URL order. The remaining
 * tests read what the shorter constructors fill in and which metadata fields end up in the
 * now-playing map. Most resources come from one helper that takes a URL and a name.
 */
#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

// Makes a new options object on each call, so two results that compare equal can't owe it to
// shared options. Subtitles left out stay nullopt, which is not the same as an empty list.
std::shared_ptr<TesselResource> fromUrl(const QString& url, const QString& name,
                                        std::optional<QList<QUrl>> subtitles = std::nullopt) {
    return std::make_shared<TesselResource>(QUrl(url), std::make_shared<TSOptions>(), name, std::nullopt,
                                            std::move(subtitles), std::nullopt);
}

TEST(TesselResourceTest, ResourcesAreKnownByTheirDefinitionsURLs) {
    const auto first = fromUrl("https://cdn.test/v/1.m3u8", "Lecture 1");
    const auto renamed = fromUrl("https://cdn.test/v/1.m3u8", "Another title");
    const auto other = fromUrl("https://cdn.test/v/2.m3u8", "Lecture 1");
    EXPECT_EQ(*first, *renamed);
    // Equal resources must hash alike, or a QHash or QSet would treat them as two entries.
    EXPECT_EQ(qHash(*first), qHash(*renamed));
    EXPECT_FALSE(*first == *other);

    auto options = std::make_shared<TSOptions>();
    const QUrl a("https://cdn.test/a.mp4");
    const QUrl b("https://cdn.test/b.mp4");
    const TesselResource ab("x", {{a, "720p", options}, {b, "1080p", options}}, std::nullopt, nullptr,
                            std::nullopt);
    // Differs from ab in name, labels and options; the two URLs and their order are what the pair
    // has in common.
    const TesselResource abRelabelled("y", {{a, "HD", nullptr}, {b, "FHD", nullptr}}, std::nullopt, nullptr,
                                      std::nullopt);
    const TesselResource ba("x", {{b, "1080p", options}, {a, "720p", options}}, std::nullopt, nullptr,
                            std::nullopt);
    const TesselResource aOnly("x", {{a, "720p", options}}, std::nullopt, nullptr, std::nullopt);
    EXPECT_EQ(ab, abRelabelled);
    EXPECT_EQ(qHash(ab), qHash(abRelabelled));
    EXPECT_FALSE(ab == ba) << "order counts";
    EXPECT_FALSE(ab == aOnly);
}

TEST(TesselResourceTest, TheURLFormHasOneUnlabelledDefinitionAndKeepsGivenSubtitleURLs) {
    const auto plain = fromUrl("file:///videos/a.mp4", "A");
    ASSERT_EQ(plain->definitions().size(), 1u);
    EXPECT_EQ(plain->definitions()[0].definition, "");
    EXPECT_TRUE(plain->definitions()[0].options);
    EXPECT_FALSE(plain->subtitleURLs());
    EXPECT_FALSE(plain->subtitleDataSouce());
    const auto emptyList = fromUrl("file:///videos/a.mp4", "A", QList<QUrl>{});
    // The optional holds a value although its list is empty, so a caller can tell "no subtitles
    // given" from "an empty list given".
    ASSERT_TRUE(emptyList->subtitleURLs());
    EXPECT_TRUE(emptyList->subtitleURLs()->isEmpty());
}

TEST(TesselResourceTest, ADefinitionOfAURLIsLabelledByItsFileNameAndSharesItsOptions) {
    // Built from a URL alone, a definition takes the last path part as its label, whereas the
    // resource's URL form above leaves the label empty.
    const TesselResourceDefinition definition(QUrl::fromLocalFile("/videos/a.mp4"));
    EXPECT_EQ(definition.definition, "a.mp4");
    ASSERT_TRUE(definition.options);
    const TesselResourceDefinition copy = definition;
    // Compares pointers, not contents: a copy refers to the same options object, so a change made
    // through one shows in the other.
    EXPECT_EQ(copy.options.get(), definition.options.get());
    EXPECT_EQ(copy, TesselResourceDefinition(definition.url, "other", nullptr));
}

TEST(TSNowPlayableMetadataTest, TheMapHoldsThePresentFieldsOnly) {
    const auto resource = fromUrl("https://cdn.test/v/1.m3u8", "Lecture 1");
    ASSERT_TRUE(resource->nowPlayingInfo());
    EXPECT_EQ(resource->nowPlayingInfo()->nowPlayingInfo(),
              (QVariantMap{{MPMediaItemPropertyTitle, "Lecture 1"}}));

    TSNowPlayableMetadata live;
    live.title = "Live";
    // False is still a present value, so the map has two entries, title and live flag. Testing the
    // flag for truth instead of presence would drop it.
    live.isLiveStream = false;
    const QVariantMap liveMap = live.nowPlayingInfo();
    EXPECT_EQ(liveMap.size(), 2);
    EXPECT_EQ(liveMap.value(MPNowPlayingInfoPropertyIsLiveStream), QVariant(false));

    TSNowPlayableMetadata full;
    full.mediaType = MPNowPlayingInfoMediaType::video;
    full.title = "T";
    full.artist = "Ar";
    full.artwork = QImage(4, 4, QImage::Format_ARGB32);
    full.albumArtist = "AA";
    full.albumTitle = "AT";
    const QVariantMap map = full.nowPlayingInfo();
    EXPECT_EQ(map.size(), 6);
    EXPECT_EQ(map.value(MPNowPlayingInfoPropertyMediaType), QVariant(2u));
    EXPECT_EQ(map.value(MPMediaItemPropertyArtwork).value<QImage>().size(), QSize(4, 4));
    EXPECT_EQ(map.value(MPMediaItemPropertyAlbumTitle), QVariant("AT"));

    // Replaces the metadata that the constructor derived from the name, so the title goes from
    // "Lecture 1" to "T".
    resource->setNowPlayingInfo(full);
    EXPECT_EQ(resource->nowPlayingInfo()->title, "T");
}

}  // namespace
}  // namespace tessel
