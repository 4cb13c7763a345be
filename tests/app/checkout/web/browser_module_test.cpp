#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/payments/gateway_checkout.h"
#include "tests/app/checkout/checkout_fixture.h"

// The browser module is loaded by the first page shown, never before: a checkout that is made but
// not opened maps nothing of it. This program runs itself as the child, through the disabled test
// below, so that no earlier test of the process has loaded the module already.
namespace browser_module_test {
namespace {

constexpr const char* kChildVariable = "VELMORA_BROWSER_MODULE_CHILD";
constexpr const char* kChildTest = "BrowserModuleTest.DISABLED_Child";

bool browserModuleMapped() {
    QFile maps(u"/proc/self/maps"_qs);
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libplatform_web");
}

class BrowserModuleTest : public checkout_test::CheckoutTest {};

TEST_F(BrowserModuleTest, DISABLED_Child) {
    ASSERT_EQ(qEnvironmentVariable(kChildVariable), u"1"_qs) << "run by the test below only";
    std::unique_ptr<platform::GatewayCheckout> checkout = platform::GatewayCheckout::create();
    checkout->setHandler([](const platform::CheckoutOutcome&) {});
    EXPECT_FALSE(browserModuleMapped()) << "a checkout that never opened loaded the browser module";

    const QUrl base(QString::fromStdString(server.baseUrl()));
    platform::GatewayAddresses addresses;
    addresses.checkoutScript = base.resolved(QUrl(u"gateway/checkout.js"_qs));
    addresses.origins = {base};
    const std::string id = gateway.createOrder("2", "101", false);
    const nlohmann::ordered_json options{{"order_id", id}};
    ASSERT_EQ(checkout->openOptions(addresses, QByteArray::fromStdString(options.dump())),
              platform::GatewayCheckout::Opened::shown);
    EXPECT_TRUE(browserModuleMapped()) << "the check sees the module once a checkout opened";
    checkout->dismiss();
}

TEST(BrowserModule, IsLoadedOnlyByAnOpenedCheckout) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), u"1"_qs);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {u"--gtest_also_run_disabled_tests"_qs, u"--gtest_filter="_qs + QString::fromLatin1(kChildTest)});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not end";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
}  // namespace browser_module_test
