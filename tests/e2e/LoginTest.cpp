#include "CliTest.h"

#include "settings/SettingsKey.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

DemoService::Options withAnotherContact()
{
    DemoService::Options options;
    options.contactID = "8800";
    return options;
}

class Login : public CliTest
{
protected:
    // Another service, so that a request that went to the wrong place is seen.
    DemoService::Service other{withAnotherContact()};

    [[nodiscard]] static QString secure(const DemoService::Service& of)
    {
        return QString::fromStdString(of.secureHost());
    }
    [[nodiscard]] static QString file(const DemoService::Service& of) { return QString::fromStdString(of.fileHost()); }

    void store(const QString& secureHost, const QString& fileHost)
    {
        defaults().setValue(SettingsKey::SecureHost, secureHost);
        defaults().setValue(SettingsKey::FileHost, fileHost);
        defaults().synchronize();
    }
    const QStringList login{QStringLiteral("login"), QStringLiteral("--user"), QStringLiteral("demo")};
};

} // namespace

TEST_F(Login, printsTheContactIDAlone)
{
    ChildProgram& program = run({QStringLiteral("login")});
    EXPECT_EQ(program.exitCode(), 0) << text(program.standardError());
    EXPECT_EQ(text(program.standardOutput()), "4711\n");
    EXPECT_EQ(text(program.standardError()), "");
    EXPECT_EQ(text(onlyBody("cauthorize2.php")), "user=demo&pass=demo1234");
    EXPECT_THAT(service.refusals(), ElementsAre());
}

TEST_F(Login, isAnObjectForPrograms)
{
    ChildProgram& program = run({QStringLiteral("login"), QStringLiteral("--json")});
    EXPECT_EQ(text(program.standardOutput()), "{\"contactID\":\"4711\",\"event\":\"login\"}\n");
}

TEST_F(Login, givesTheServicesWordsWhenItIsRefused)
{
    environment[QStringLiteral("QUILLPOST_PASSWORD")] = QStringLiteral("wrong");
    ChildProgram& program = run({QStringLiteral("login")});
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_EQ(text(program.standardError()), "Invalid user name or password\n");
    EXPECT_EQ(text(program.standardOutput()), "");
}

TEST_F(Login, isRefusedWhileThePasswordMustBeChanged)
{
    service.setDemandPasswordChange(true);
    ChildProgram& program = run({QStringLiteral("login")});
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_THAT(text(program.standardError()), HasSubstr("change-password"));
}

TEST_F(Login, repliesOutsideAsciiAreShownAsTheyAre)
{
    service.addOverride("cauthorize2.php", {.reply = "Zugang f\xC3\xBCr \"demo\" gesperrt"});
    ChildProgram& program = run({QStringLiteral("login")});
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_EQ(text(program.standardError()), "Zugang f\xC3\xBCr \"demo\" gesperrt\n");
}

TEST_F(Login, ofAServiceThatIsNotThereIsAServiceError)
{
    service.stop();
    ChildProgram& program = run({QStringLiteral("login")});
    EXPECT_EQ(program.exitCode(), 3);
    EXPECT_THAT(text(program.standardError()), HasSubstr("Login error: "));
    EXPECT_EQ(program.standardError().count(u'\n'), 1) << text(program.standardError());
}

TEST_F(Login, withoutAnAddressSendsNothing)
{
    ChildProgram& program = runBare(login);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_THAT(text(program.standardError()), HasSubstr("QUILLPOST_SECURE_HOST"));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(Login, withAMalformedAddressSendsNothing)
{
    const QString good = secure(service);
    const QStringList malformed{QStringLiteral("127.0.0.1"),       QStringLiteral("http://127.0.0.1"),
                                good + QStringLiteral("/saltine"), QStringLiteral("https://demo:demo1234@127.0.0.1"),
                                QStringLiteral("https://"),        QStringLiteral("https://127.0.0.1:port")};
    for (const QString& address : malformed) {
        ChildProgram& program = runBare(login + QStringList{QStringLiteral("--secure-host"), address,
                                                            QStringLiteral("--file-host"), file(service)});
        EXPECT_EQ(program.exitCode(), 1) << text(address);
        EXPECT_THAT(text(program.standardError()), HasSubstr("--secure-host")) << text(address);
        EXPECT_THAT(text(program.standardError()), Not(HasSubstr("demo1234")));
    }
    ChildProgram& program = runBare(
        login + QStringList{QStringLiteral("--secure-host"), good, QStringLiteral("--file-host"), QStringLiteral("x")});
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_THAT(text(program.standardError()), HasSubstr("--file-host"));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(Login, withoutAUserSendsNothing)
{
    ChildProgram& program = runBare({QStringLiteral("login"), QStringLiteral("--secure-host"), secure(service),
                                     QStringLiteral("--file-host"), file(service)});
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_THAT(text(program.standardError()), HasSubstr("QUILLPOST_USER"));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(Login, takesAddressAndUserFromTheEnvironment)
{
    store(secure(other), file(other));
    environment[QStringLiteral("QUILLPOST_SECURE_HOST")] = secure(service);
    environment[QStringLiteral("QUILLPOST_FILE_HOST")] = file(service);
    environment[QStringLiteral("QUILLPOST_USER")] = QStringLiteral("demo");
    EXPECT_EQ(text(runBare({QStringLiteral("login")}).standardOutput()), "4711\n");
    EXPECT_TRUE(other.requests().empty());
}

TEST_F(Login, prefersTheOptionsToTheEnvironment)
{
    environment[QStringLiteral("QUILLPOST_SECURE_HOST")] = secure(other);
    environment[QStringLiteral("QUILLPOST_FILE_HOST")] = file(other);
    environment[QStringLiteral("QUILLPOST_USER")] = QStringLiteral("nobody");
    EXPECT_EQ(text(run({QStringLiteral("login")}).standardOutput()), "4711\n");
    EXPECT_TRUE(other.requests().empty());
}

TEST_F(Login, fallsBackOnTheSettingsFile)
{
    store(secure(other), file(other));
    ChildProgram& program = runBare(login);
    EXPECT_EQ(text(program.standardOutput()), "8800\n") << text(program.standardError());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(Login, readsGlobalOptionsBehindTheCommandToo)
{
    ChildProgram& program =
        runBare(login + QStringList{QStringLiteral("--secure-host"), secure(service), QStringLiteral("--file-host"),
                                    file(service), QStringLiteral("--json")});
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(objects(program, QStringLiteral("login")).size(), 1U);
}
