#include "settings/ServiceHosts.h"

#include "settings/SettingsKey.h"
#include "support/TemporaryHome.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

class ServiceHostsTest : public TemporaryHome
{
protected:
    std::variant<ServiceHosts, Error> read(const std::optional<QString>& secure, const std::optional<QString>& file)
    {
        return ServiceHosts::read(secure, file, defaults(), [this](const char* name) {
            const auto found = m_environment.find(name);
            return found == m_environment.end() ? QString() : found->second;
        });
    }
    static QString errorOf(const std::variant<ServiceHosts, Error>& result)
    {
        const Error* error = std::get_if<Error>(&result);
        return error ? error->localizedDescription : u"accepted"_s;
    }
    static QString secureUrlOf(const QString& secure)
    {
        const auto result = ServiceHosts::fromTexts(secure, u"http://files"_s);
        const auto* hosts = std::get_if<ServiceHosts>(&result);
        return hosts ? hosts->secureUrl(u"/a"_s) : std::get<Error>(result).localizedDescription;
    }

    std::map<std::string, QString> m_environment;
};

TEST_F(ServiceHostsTest, ComposesTheAddressesOfBothHosts)
{
    const ServiceHosts hosts({u"secure.example.com"_s, 8443}, {u"127.0.0.1"_s});
    EXPECT_EQ(hosts.secureUrl(u"/saltine/x.php"_s), u"https://secure.example.com:8443/saltine/x.php");
    EXPECT_EQ(hosts.fileUrl(u"/autorun.inf"_s), u"http://127.0.0.1/autorun.inf");
    EXPECT_EQ(hosts.secureHost().port, 8443);
    EXPECT_EQ(hosts.fileHost().name, u"127.0.0.1");
    EXPECT_EQ(hosts.fileHost().port, std::nullopt);
}

TEST_F(ServiceHostsTest, AcceptsNamesAndAddressesWithOrWithoutPort)
{
    const std::map<QString, QString> accepted{
        {u"https://secure.example.com"_s, u"https://secure.example.com/a"_s},
        {u"https://secure.example.com/"_s, u"https://secure.example.com/a"_s},
        {u"https://localhost:1"_s, u"https://localhost:1/a"_s},
        {u"https://localhost:65535/"_s, u"https://localhost:65535/a"_s},
        {u"https://10.0.0.1:8443"_s, u"https://10.0.0.1:8443/a"_s},
        {u"HTTPS://Secure.Example.COM"_s, u"https://secure.example.com/a"_s},
        {u"https://[::1]"_s, u"https://[::1]/a"_s},
        {u"https://[2001:DB8::1]:8443"_s, u"https://[2001:db8::1]:8443/a"_s},
        {u"https://bücher.example"_s, u"https://xn--bcher-kva.example/a"_s},
    };
    for (const auto& [text, url] : accepted)
        EXPECT_EQ(secureUrlOf(text), url) << qPrintable(text);
}

TEST_F(ServiceHostsTest, RefusesWhatIsNoPlainAddressAndSaysWhy)
{
    const std::map<QString, QString> refused{
        {u""_s, u"it is empty"_s},
        {u" "_s, u"it holds blanks"_s},
        {u"https://a b"_s, u"it holds blanks"_s},
        {u"https://host "_s, u"it holds blanks"_s},
        {u"https://host\n"_s, u"it holds blanks"_s},
        {u"https://ho\x01st"_s, u"it holds blanks"_s},
        {u"host"_s, u"it does not begin with https://"_s},
        {u"host:443"_s, u"it does not begin with https://"_s},
        {u"://host"_s, u"it does not begin with https://"_s},
        {u"https:/host"_s, u"it does not begin with https://"_s},
        {u"ftp://host"_s, u"it does not begin with https://"_s},
        {u"http://host"_s, u"it must be https, because passwords travel to it"_s},
        {u"HTTP://host"_s, u"it must be https, because passwords travel to it"_s},
        {u"https://host/path"_s, u"it has a path"_s},
        {u"https://host//"_s, u"it has a path"_s},
        {u"https://host?x=1"_s, u"it has a query"_s},
        {u"https://host/?"_s, u"it has a query"_s},
        {u"https://host#x"_s, u"it has a fragment"_s},
        {u"https://host:0"_s, u"its port is not a number"_s},
        {u"https://host:65536"_s, u"its port is not a number"_s},
        {u"https://host:99999999999999999999"_s, u"its port is not a number"_s},
        {u"https://host:"_s, u"its port is not a number"_s},
        {u"https://host:https"_s, u"its port is not a number"_s},
        {u"https://host:+1"_s, u"its port is not a number"_s},
        {u"https://[::1]:"_s, u"its port is not a number"_s},
        {u"https://"_s, u"it names no host"_s},
        {u"https:///"_s, u"it names no host"_s},
        {u"https://:443"_s, u"it names no host"_s},
        {u"https://::1"_s, u"it has more than one colon"_s},
        {u"https://[::1"_s, u"the IPv6 address in it is not valid"_s},
        {u"https://[]"_s, u"the IPv6 address in it is not valid"_s},
        {u"https://[host]"_s, u"the IPv6 address in it is not valid"_s},
        {u"https://[::1]8"_s, u"something other than a port follows"_s},
        {u"https://10.0.0.256"_s, u"its host name is not valid"_s},
        {u"https://a..b"_s, u"its host name is not valid"_s},
        {u"https://-a.b"_s, u"its host name is not valid"_s},
        {u"https://a-.b"_s, u"its host name is not valid"_s},
        {u"https://a\\b"_s, u"its host name is not valid"_s},
        {u"https://a%20b"_s, u"its host name is not valid"_s},
        {u"https://"_s + QString(64, u'a') + u".b"_s, u"its host name is not valid"_s},
        {u"https://"_s + u"abcdefg."_s.repeated(32) + u"b"_s, u"its host name is not valid"_s},
    };
    for (const auto& [text, words] : refused) {
        const QString error = errorOf(ServiceHosts::fromTexts(text, u"http://files"_s));
        EXPECT_TRUE(error.contains(words)) << qPrintable(text) << ": " << qPrintable(error);
    }
}

TEST_F(ServiceHostsTest, NeverRepeatsAPasswordFromAnAddress)
{
    const QString error = errorOf(ServiceHosts::fromTexts(u"https://user:secret@host"_s, u"http://files"_s));
    EXPECT_TRUE(error.contains(u"it holds a user name or password"_s));
    EXPECT_FALSE(error.contains(u"secret"_s));
}

TEST_F(ServiceHostsTest, TheFileHostIsPlainHttp)
{
    EXPECT_TRUE(
        errorOf(ServiceHosts::fromTexts(u"https://host"_s, u"https://files"_s)).contains(u"the service's file host"_s));
    const auto hosts = std::get<ServiceHosts>(ServiceHosts::fromTexts(u"https://host"_s, u"HTTP://Files:81/"_s));
    EXPECT_EQ(hosts.fileUrl(u"/x"_s), u"http://files:81/x");
}

TEST_F(ServiceHostsTest, TheCommandLineComesBeforeTheEnvironmentAndThatBeforeTheSettings)
{
    defaults().setValue(SettingsKey::SecureHost, u"https://settings"_s);
    defaults().setValue(SettingsKey::FileHost, u"http://settings"_s);
    auto hosts = std::get<ServiceHosts>(read(std::nullopt, std::nullopt));
    EXPECT_EQ(hosts, ServiceHosts({u"settings"_s}, {u"settings"_s}));

    m_environment["QUILLPOST_SECURE_HOST"] = u"https://environment"_s;
    m_environment["QUILLPOST_FILE_HOST"] = u"http://environment"_s;
    hosts = std::get<ServiceHosts>(read(std::nullopt, std::nullopt));
    EXPECT_EQ(hosts, ServiceHosts({u"environment"_s}, {u"environment"_s}));

    hosts = std::get<ServiceHosts>(read(u"https://option"_s, std::nullopt));
    EXPECT_EQ(hosts, ServiceHosts({u"option"_s}, {u"environment"_s}));
    hosts = std::get<ServiceHosts>(read(std::nullopt, u"http://option"_s));
    EXPECT_EQ(hosts, ServiceHosts({u"environment"_s}, {u"option"_s}));
}

TEST_F(ServiceHostsTest, ReadsTheEnvironmentOfTheProcessUnlessGivenAnother)
{
    qputenv("QUILLPOST_SECURE_HOST", "https://process");
    qputenv("QUILLPOST_FILE_HOST", "http://process");
    const auto result = ServiceHosts::read(std::nullopt, std::nullopt, defaults());
    qunsetenv("QUILLPOST_SECURE_HOST");
    qunsetenv("QUILLPOST_FILE_HOST");
    EXPECT_EQ(std::get<ServiceHosts>(result), ServiceHosts({u"process"_s}, {u"process"_s}));
}

TEST_F(ServiceHostsTest, WithoutAnAddressItSaysHowToGiveOne)
{
    const QString secure = errorOf(read(std::nullopt, u"http://files"_s));
    for (const QString& way : {u"No address of the service's secure host"_s, u"--secure-host"_s,
                               u"QUILLPOST_SECURE_HOST"_s, u"SecureHost"_s, u"https://HOST"_s})
        EXPECT_TRUE(secure.contains(way)) << qPrintable(secure);
    const QString file = errorOf(read(u"https://secure"_s, std::nullopt));
    for (const QString& way :
         {u"No address of the service's file host"_s, u"--file-host"_s, u"QUILLPOST_FILE_HOST"_s, u"FileHost"_s})
        EXPECT_TRUE(file.contains(way)) << qPrintable(file);
}

TEST_F(ServiceHostsTest, AnEmptyVariableOrSettingIsNoneButAnEmptyOptionIsWrong)
{
    m_environment["QUILLPOST_SECURE_HOST"] = u""_s;
    defaults().setValue(SettingsKey::SecureHost, u""_s);
    EXPECT_TRUE(errorOf(read(std::nullopt, u"http://files"_s)).contains(u"No address"_s));
    EXPECT_TRUE(errorOf(read(u""_s, u"http://files"_s)).contains(u"it is empty"_s));
}

TEST_F(ServiceHostsTest, NamesThePlaceOfABadAddress)
{
    EXPECT_TRUE(errorOf(read(u"bad"_s, u"http://files"_s)).contains(u"given by the option --secure-host"_s));
    EXPECT_TRUE(errorOf(read(u"https://host"_s, u"bad"_s)).contains(u"given by the option --file-host"_s));
    m_environment["QUILLPOST_SECURE_HOST"] = u"bad"_s;
    EXPECT_TRUE(errorOf(read(std::nullopt, u"http://files"_s))
                    .contains(u"given by the environment variable QUILLPOST_SECURE_HOST"_s));
    m_environment.clear();
    defaults().setValue(SettingsKey::FileHost, u"bad"_s);
    EXPECT_TRUE(errorOf(read(u"https://host"_s, std::nullopt)).contains(u"given by the settings key FileHost"_s));
}

TEST_F(ServiceHostsTest, ABadAddressIsNotSkippedForAGoodOneFurtherOn)
{
    m_environment["QUILLPOST_SECURE_HOST"] = u"https://good"_s;
    EXPECT_TRUE(errorOf(read(u"bad"_s, u"http://files"_s)).contains(u"\"bad\""_s));
}

} // namespace
