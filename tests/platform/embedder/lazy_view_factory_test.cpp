/*
 * Checks a view factory whose real counterpart lives in a separately loaded module. Creating the
 * first view loads the module and calls its entry to make the real factory, which then serves
 * later views too. If the module or the entry is missing, no view is made and the error text names
 * what was not found.
 */
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/lazy_view_factory.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(LazyViewFactory, LoadsItsModuleWithTheFirstViewAndMakesTheFactoryOnce) {
    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry registry;
    auto factory = std::make_unique<platform::LazyViewFactory>(QStringLiteral("lazy_view_fixture"),
                                                               "velmora_fixture_view_factory", &messenger);
    // The registry takes ownership in the next step, so a plain pointer is kept to watch the
    // factory; it stays valid while the registry holds it.
    auto* lazy = factory.get();
    ASSERT_TRUE(registry.registerViewFactory(QStringLiteral("Label"), std::move(factory)));
    EXPECT_FALSE(lazy->isLoaded()) << "registering loads nothing";

    std::int64_t firstId = -1, secondId = -1;
    auto first = registry.createView(QStringLiteral("Label"), {}, &firstId);
    auto second = registry.createView(QStringLiteral("Label"), {}, &secondId);
    ASSERT_TRUE(first && second) << lazy->errorString().toStdString();
    EXPECT_TRUE(lazy->isLoaded());
    // The label shows the id it was made with, which must be the one the registry handed back.
    EXPECT_EQ(qobject_cast<QLabel*>(second.get())->text(), QStringLiteral("view %1").arg(secondId));
    EXPECT_NE(firstId, secondId);

    // Opening the same library again reaches the copy already in the process, so its counter
    // covers the two views made above.
    platform::LazyModule module(QStringLiteral("lazy_view_fixture"));
    auto made = module.entry<int (*)()>("velmora_fixture_factories_made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made(), 1) << "one factory serves every view";
}

TEST(LazyViewFactory, AMissingModuleOrEntryMakesNoViewAndSaysWhy) {
    platform::BinaryMessenger messenger;
    platform::LazyViewFactory missingModule(QStringLiteral("no_such_view_module"),
                                            "velmora_fixture_view_factory", &messenger);
    EXPECT_EQ(missingModule.create(1, {}), nullptr);
    EXPECT_TRUE(missingModule.errorString().contains(u"libno_such_view_module.so"_qs));

    platform::LazyViewFactory missingEntry(QStringLiteral("lazy_view_fixture"), "velmora_no_such_factory",
                                           &messenger);
    EXPECT_EQ(missingEntry.create(1, {}), nullptr);
    EXPECT_EQ(missingEntry.create(2, {}), nullptr) << "a failed load is not tried again";
    EXPECT_TRUE(missingEntry.errorString().contains(u"velmora_no_such_factory"_qs));
}

}  // namespace
