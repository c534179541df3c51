/*
 * Checks how endpoints are taken from command line options and from a settings file, and how they
 * then replace the build settings. Take and TakeFile fill an Endpoints object and return a problem
 * text, or nothing when the value is accepted; the object has no effect on the game configuration
 * until Set hands it over. Options are taken first and the file adds only what they left out. Set
 * works on state shared by the process, so the base fixture clears it after each test, and the
 * file tests add a temporary folder of their own.
 */
#include "app/shell/config/Endpoints.h"

#include "app/shell/config/DornvaleGameConfig.h"
#include "core/config/BuildSettings.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefs.h"
#include "realtime/SmartfoxManager.h"
#include "world/server/TestCertificate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

using Com::Ombrix::Dornvale::DornvaleGameConfig;
using Com::Ombrix::Dornvale::Endpoints;
namespace BuildSettings = Com::Ombrix::Config::BuildSettings;

class EndpointsTest : public testing::Test {
protected:
    void SetUp() override { Engine::Prefs::DeleteAll(); }  // the production environment
    // An empty object brings the build settings back, so a server given in one test can't reach
    // the next.
    ~EndpointsTest() override { Endpoints::Set({}); }
};

TEST_F(EndpointsTest, OptionsAreTakenOrRefusedNamingTheOption) {
    // The port rows sit at the edges: 0 and 65536 lie just outside the range, and 99x starts as a
    // number but doesn't end as one. An IPv6 host needs its brackets, as its own colons would
    // otherwise blur where the port begins.
    const struct {
        const char* option;
        const char* value;
        bool taken;
    } cases[] = {
        {"--rest-url", "http://127.0.0.1:8080/v1", true},
        {"--rest-url", "https://api.example.org/v1/", true},
        {"--rest-url", "ftp://api.example.org/v1", false},
        {"--rest-url", "http://", false},
        {"--rest-url", "http://:80/v1", false},
        {"--rest-url", "http://host/v1 extra", false},
        {"--rest-url", "", false},
        {"--image-host", "https://img.example.org", true},
        {"--asset-host", "file:///etc", false},
        {"--game-server", "127.0.0.1:9933", true},
        {"--game-server", "[::1]:9933", true},
        {"--game-server", "localhost", false},
        {"--game-server", ":9933", false},
        {"--game-server", "host:0", false},
        {"--game-server", "host:65536", false},
        {"--game-server", "host:99x", false},
        {"--game-tls", "on", true},
        {"--game-tls", "yes", false},
        {"--ca-file", "/nonexistent/ca.pem", false},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that a value taken earlier can't affect the outcome.
        Endpoints endpoints;
        const std::optional<std::string> problem = endpoints.Take(c.option, c.value);
        EXPECT_EQ(!problem.has_value(), c.taken) << c.option << " " << c.value;
        if (problem) {
            // The problem has to begin with the option as typed, so the user can see which one to
            // correct.
            EXPECT_EQ(problem->rfind(c.option, 0), 0u) << "the message names the option: " << *problem;
        }
    }
    EXPECT_FALSE(Endpoints::IsOption("--frames"));
}

TEST_F(EndpointsTest, GivenEndpointsOverTheBuildSettingsAndTheRestStays) {
    const DornvaleGameConfig config;
    const auto sfs = config.SFSConfig();
    EXPECT_EQ(sfs->Host(), BuildSettings::SfsHostProd);
    EXPECT_TRUE(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).useTls) << "production port";

    Endpoints endpoints;
    // Nothing returned means the option was taken, hence ASSERT_FALSE on success.
    ASSERT_FALSE(endpoints.Take("--rest-url", "http://127.0.0.1:8080/v1/"));
    ASSERT_FALSE(endpoints.Take("--game-server", "127.0.0.1:9933"));
    ASSERT_FALSE(endpoints.Take("--image-host", "http://127.0.0.1:8081"));
    Endpoints::Set(endpoints);
    EXPECT_EQ(config.WSConfig()->Host(), "http://127.0.0.1:8080/v1") << "a trailing slash is dropped";
    // This group was fetched before Set, so it looks the endpoints up at each read.
    EXPECT_EQ(sfs->Host(), "127.0.0.1");
    EXPECT_EQ(sfs->Port(), 9933);
    // With no --game-tls given, the choice follows the port: on for the production port above, off
    // for 9933.
    EXPECT_FALSE(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).useTls);
    EXPECT_EQ(config.AssetConfig()->ImageHost(), "http://127.0.0.1:8081");
    // No --asset-host was given, so the bundle address still starts with the host from the build
    // settings.
    EXPECT_EQ(config.AssetConfig()->AssetBundleUrl().rfind(std::string(BuildSettings::AssetHost), 0), 0u);

    // The local object still holds the three earlier options, so a second Set adds to them. The
    // port stays 9933, which shows that an explicit choice beats the one made from the port.
    ASSERT_FALSE(endpoints.Take("--game-tls", "on"));
    Endpoints::Set(endpoints);
    EXPECT_TRUE(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).useTls) << "asked for";
}

// The settings file as main reads it: what the options leave out, taken from the data folder.
class EndpointsFileTest : public EndpointsTest {
protected:
    EndpointsFileTest()
        : _folder((std::filesystem::temp_directory_path() / ("dornvale-endpoints-" + std::to_string(::getpid())))
                      .string()),
          _path(Engine::Files::Combine(_folder, Endpoints::FileName)) {
        // A run that was cut short may have left a folder under the same process id.
        Engine::Files::DeleteDirectory(_folder);
    }
    ~EndpointsFileTest() override { Engine::Files::DeleteDirectory(_folder); }

    // Declared before _path, which is built from it: members are initialised in the order of their
    // declaration.
    const std::string _folder;
    const std::string _path;
};

TEST_F(EndpointsFileTest, TheFileAddsWhatTheOptionsLeaveOutOrStopsNamingLineAndKey) {
    using Pair = std::pair<const char*, const char*>;
    // The good file mixes comments, a blank line, a Windows line end, leading spaces and a tab,
    // and has no newline at its end. In the option over file row, host and port both come from
    // option:2 and none of file:1 remains, while TLS, which no option gave, comes from the file.
    const struct {
        const char* name;
        const char* file;  // none when null
        std::initializer_list<Pair> options;
        const char* problem;  // after the file's path; none when null
        std::initializer_list<Pair> want;  // as the options that give the same
    } cases[] = {
        {"missing file: nothing", nullptr, {}, nullptr, {}},
        {"missing file, options stay", nullptr, {{"--game-tls", "off"}}, nullptr, {{"--game-tls", "off"}}},
        {"good file",
         "# local servers\n"
         "\n"
         "rest-url = http://127.0.0.1:8080/v1/\r\n"
         "  game-server=127.0.0.1:9933  \n"
         "game-tls = off\n"
         "\timage-host = http://127.0.0.1:8081\n"
         "asset-host = http://127.0.0.1:8082",
         {}, nullptr,
         {{"--rest-url", "http://127.0.0.1:8080/v1"}, {"--game-server", "127.0.0.1:9933"}, {"--game-tls", "off"},
          {"--image-host", "http://127.0.0.1:8081"}, {"--asset-host", "http://127.0.0.1:8082"}}},
        {"option over file",
         "rest-url = http://file/v1\ngame-server = file:1\ngame-tls = on\n",
         {{"--rest-url", "http://option/v1"}, {"--game-server", "option:2"}}, nullptr,
         {{"--rest-url", "http://option/v1"}, {"--game-server", "option:2"}, {"--game-tls", "on"}}},
        {"the later line wins", "game-tls = on\ngame-tls = off\n", {}, nullptr, {{"--game-tls", "off"}}},
        {"empty file", "", {}, nullptr, {}},
        {"unknown key", "rest-url = http://a/v1\nrest_url = http://b/v1\n", {}, " line 2: rest_url: unknown key", {}},
        {"an option's dashes are no key", "--rest-url = http://a/v1\n", {}, " line 1: --rest-url: unknown key", {}},
        {"no key", "# servers\n= http://a/v1\n", {}, " line 2: (no key): unknown key", {}},
        {"no equals sign", "\n\ngame-tls on\n", {}, " line 3: \"game-tls on\" is not key = value", {}},
        {"bad address", "image-host = ftp://img\n", {},
         " line 1: image-host: \"ftp://img\" is not an http:// or https:// address", {}},
        {"bad port", "game-server = host:70000\n", {}, " line 1: game-server: \"host:70000\" is not HOST:PORT", {}},
        {"empty value", "game-tls =\n", {}, " line 1: game-tls: \"\" is not on or off", {}},
        {"trailing comment is part of the value", "game-tls = on # secure\n", {},
         " line 1: game-tls: \"on # secure\" is not on or off", {}},
        {"bad value even where an option wins", "rest-url = nowhere\n", {{"--rest-url", "http://option/v1"}},
         " line 1: rest-url: \"nowhere\" is not an http:// or https:// address", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a row with no file would find the one written by the row before.
        Engine::Files::DeleteDirectory(_folder);
        if (c.file) {
            ASSERT_TRUE(Engine::Files::WriteAllText(_path, c.file));
        }
        Endpoints endpoints;
        for (const auto& [option, value] : c.options) ASSERT_FALSE(endpoints.Take(option, value));
        // Kept from before the file is read, to compare with after a failure.
        const Endpoints options = endpoints;

        const std::optional<std::string> problem = endpoints.TakeFile(_path);
        if (c.problem) {
            ASSERT_TRUE(problem);
            EXPECT_EQ(*problem, _path + c.problem);
            EXPECT_EQ(endpoints.restUrl, options.restUrl) << "nothing taken from a bad file";
            EXPECT_EQ(endpoints.gameTls, options.gameTls);
            continue;
        }
        ASSERT_FALSE(problem) << *problem;
        Endpoints want;
        // The wanted values pass through Take as well, so they are brought to the same form as
        // those from the file.
        for (const auto& [option, value] : c.want) ASSERT_FALSE(want.Take(option, value));
        EXPECT_EQ(endpoints.restUrl, want.restUrl);
        EXPECT_EQ(endpoints.gameHost, want.gameHost);
        EXPECT_EQ(endpoints.gamePort, want.gamePort);
        EXPECT_EQ(endpoints.gameTls, want.gameTls);
        EXPECT_EQ(endpoints.imageHost, want.imageHost);
        EXPECT_EQ(endpoints.assetHost, want.assetHost);
    }
}

TEST_F(EndpointsFileTest, TheCaFileServesTheGameServerTooOrStopsTheClientNamingIt) {
    ASSERT_TRUE(Engine::Files::CreateDirectory(_folder));
    const std::string certificate = Engine::Files::Combine(_folder, "ca.pem");
    const std::string text = Engine::Files::Combine(_folder, "notes.txt");
    // A readable file without a certificate in it, so the refusal is about the content and not
    // about a missing file.
    ASSERT_TRUE(Engine::Files::WriteAllText(certificate, World::TestCertificate::Make().certificatePem));
    ASSERT_TRUE(Engine::Files::WriteAllText(text, "not a certificate\n"));

    Endpoints refused;
    EXPECT_EQ(refused.Take("--ca-file", text), "--ca-file: \"" + text + "\" is not a file of PEM certificates");
    EXPECT_FALSE(refused.caFile);

    // The file's keys are the option names without their dashes.
    ASSERT_TRUE(Engine::Files::WriteAllText(_path, "ca-file = " + certificate + "\n"));
    Endpoints endpoints;
    ASSERT_FALSE(endpoints.TakeFile(_path));
    Endpoints::Set(endpoints);
    const auto sfs = DornvaleGameConfig().SFSConfig();
    EXPECT_EQ(Com::Ombrix::Smartfox::SmartfoxManager::ConnectionSettings(*sfs).extraCaFile, certificate);

    ASSERT_TRUE(Engine::Files::WriteAllText(_path, "ca-file = " + text + "\n"));
    // The reason is the same as for the option, but it now starts with the path, line and key,
    // because the value came from the file.
    EXPECT_EQ(Endpoints().TakeFile(_path), _path + " line 1: ca-file: \"" + text + "\" is not a file of PEM certificates");
}

TEST_F(EndpointsFileTest, AFileThatCannotBeReadStopsTheClient) {
    // Something exists at the path but can't be read as text. That is a problem, whereas a path
    // with nothing there is accepted, as the first row of the table above shows.
    ASSERT_TRUE(Engine::Files::CreateDirectory(_path));  // a folder where the file should be
    Endpoints endpoints;
    EXPECT_EQ(endpoints.TakeFile(_path), _path + ": cannot be read");
}

} // namespace
