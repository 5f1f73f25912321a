// The [mail] settings as read from a settings file, and the addresses a person types: what is
// taken, and what is refused with a message that names the setting and never the password.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/mail/address.h"
#include "platform/mail/message.h"
#include "platform/mail/settings.h"

namespace {

std::function<QString(const QString&)> lookup(const std::map<QString, QString>& values) {
    return [values](const QString& name) {
        const auto found = values.find(name);
        return found == values.end() ? QString() : found->second;
    };
}

struct SettingsCase {
    const char* name;
    const char* ini;
    const char* refusal;  // nullptr: read
};

class MailSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(MailSettings, ReadOrRefused) {
    const SettingsCase& c = GetParam();
    const QString path = QStringLiteral("/home/operador/.config/palletreport/palletreport.ini");
    std::map<QString, QString> values;
    for (const QString& line : QString::fromUtf8(c.ini).split(u'\n', Qt::SkipEmptyParts))
        values[line.section(u'=', 0, 0)] = line.section(u'=', 1);
    try {
        const mail::Settings s = mail::Settings::read(lookup(values), path);
        EXPECT_EQ(c.refusal, nullptr) << "read";
    } catch (const std::runtime_error& e) {
        ASSERT_NE(c.refusal, nullptr) << e.what();
        const QString message = QString::fromStdString(e.what());
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << e.what();
        EXPECT_TRUE(message.contains(path)) << e.what();
        EXPECT_FALSE(message.contains(QStringLiteral("segredo"))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MailSettings,
    testing::Values(
        SettingsCase{"Starttls", "server=smtp://mail.planta.example:587\nfrom=r@planta.example\n",
                     nullptr},
        SettingsCase{"ImplicitTls",
                     "server=smtps://mail.planta.example:465\nfrom=r@planta.example\n"
                     "user=r\npassword=segredo\n",
                     nullptr},
        SettingsCase{"Optional",
                     "server=smtp://relay:25\nfrom=Planta <r@planta.example>\n"
                     "tls=optional\n",
                     nullptr},
        SettingsCase{"NotConfigured", "user=r\n", nullptr},
        SettingsCase{"HttpServer", "server=http://mail.planta.example\nfrom=r@planta.example\n",
                     "server precisa ser smtp://"},
        SettingsCase{"NoHost", "server=smtp://\nfrom=r@planta.example\n", "server precisa ser"},
        SettingsCase{"PasswordInUrl",
                     "server=smtp://r:segredo@mail.planta.example\nfrom=r@planta.example\n",
                     "vão em user e password"},
        SettingsCase{"UnknownTls", "server=smtp://m:25\nfrom=r@planta.example\ntls=never\n",
                     "tls é required ou optional"},
        SettingsCase{"NoFrom", "server=smtp://m:25\n", "from precisa de um endereço"},
        SettingsCase{"FromWithoutAddress", "server=smtp://m:25\nfrom=Planta\n",
                     "from precisa de um endereço"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(MailSettings, TlsRequiredUnlessOptional) {
    std::map<QString, QString> values{{QStringLiteral("server"), QStringLiteral("smtp://m:587")},
                                      {QStringLiteral("from"), QStringLiteral("r@planta.example")}};
    EXPECT_EQ(mail::Settings::read(lookup(values), {}).tls, mail::TlsPolicy::Required);
    values[QStringLiteral("tls")] = QStringLiteral("Optional");
    EXPECT_EQ(mail::Settings::read(lookup(values), {}).tls, mail::TlsPolicy::Optional);
}

struct ListCase {
    const char* typed;
    QStringList addresses;  // empty: refused
    const char* refusal;
};

TEST(MailAddresses, ListsAsTyped) {
    const ListCase cases[] = {
        {"a@planta.example", {QStringLiteral("a@planta.example")}, nullptr},
        {" a@x.example, b@y.example;c@z.example  d@w.example ",
         {QStringLiteral("a@x.example"), QStringLiteral("b@y.example"),
          QStringLiteral("c@z.example"), QStringLiteral("d@w.example")},
         nullptr},
        {"a@x.example, A@x.example", {QStringLiteral("a@x.example")}, nullptr},
        {"", {}, "ao menos um destinatário"},
        {" ,; ", {}, "ao menos um destinatário"},
        {"gerente", {}, "\"gerente\" não é"},
        {"a@x.example, b@", {}, "\"b@\" não é"},
        // What could end a header or an SMTP command, or add a recipient of its own.
        {"a@x.example\r\nBcc: c@y.example", {}, "\"Bcc:\" não é"},
        {"a@x.example>\r\nRCPT TO:<c@y.example", {}, "não é um endereço"},
        {"<a@x.example>", {}, "\"<a@x.example>\" não é"},
        {"\"a b\"@x.example", {}, "não é um endereço"},
        {"joão@x.example", {}, "\"joão@x.example\" não é"},
        {"a..b@x.example", {}, "não é um endereço"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            EXPECT_EQ(mail::addressList(QString::fromUtf8(c.typed)), c.addresses);
            EXPECT_EQ(c.refusal, nullptr);
        } catch (const std::invalid_argument& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromUtf8(c.refusal)))
                << e.what();
        }
    }
}

TEST(MailHeaders, PeoplesWordsCannotAddAHeader) {
    mail::Message m;
    m.from = QStringLiteral("Planta <r@planta.example>");
    m.to = {QStringLiteral("a@x.example")};
    m.subject = QStringLiteral("Estoque\r\nBcc: c@y.example");
    const QList<QByteArray> lines = mail::headerLines(m, QDateTime::currentDateTime());
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Only folds: a line break is always followed by a blank.
        for (qsizetype at = line.indexOf('\n'); at >= 0; at = line.indexOf('\n', at + 1))
            EXPECT_EQ(line.at(at + 1), ' ');
        EXPECT_FALSE(line.contains("\nBcc"));
    }
    EXPECT_TRUE(lines.contains("Subject: Estoque Bcc: c@y.example"));
}

TEST(MailHeaders, EncodedWordsKeepCharactersWhole) {
    const QString text = QStringLiteral("ÇÃÕÉ").repeated(20) + QStringLiteral("😀");
    const QByteArray encoded = mail::encodedHeaderText(text);
    QString decoded;
    for (QByteArray word : encoded.split('\n')) {
        word = word.trimmed();
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        EXPECT_LE(word.size(), 75);
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // Each word is whole UTF-8 by itself.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        decoded += QString::fromUtf8(bytes);
    }
    EXPECT_EQ(decoded, text);
    EXPECT_EQ(mail::encodedHeaderText(QStringLiteral("Estoque")), "Estoque");
}

}  // namespace
