// Sending a message with libcurl's SMTP (DESIGN section 2, platform/mail/).
//
// libcurl says only that a step failed (CURLE_SEND_ERROR for a refused sender and a refused
// recipient alike), so the exchange is followed through its debug callback: the last command
// (its verb, and the address for MAIL and RCPT; never the lines after AUTH, which carry the
// credentials) and the last reply of the server. The failure is told from those.
#include "platform/mail/sender.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QUrl>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/mail/address.h"

namespace mail {

// Sends one message over SMTP with a libcurl handle and turns a failed transfer into a SendError
// with a kind and a text for the user. send() prepares the recipients, headers and MIME parts,
// sets the options and runs the transfer. Meanwhile libcurl calls back: followExchange records the
// dialogue in an Exchange, readAttachment and seekAttachment supply the attachments, and
// reportProgress may stop the send. After a failure, fail() looks at the libcurl code first and at
// the recorded Exchange second. The callbacks reach their state through pointers to objects that
// send() holds.
SendError::SendError(Failure failure, const QString& message, QString recipient)
    : std::runtime_error(message.toStdString()),
      failure_(failure),
      recipient_(std::move(recipient)) {}

namespace {

// libcurl's global set-up has to come before the first handle. Sends may start on several threads,
// and call_once makes the later ones wait until the first has finished it.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the exchange with the server has come to, for telling a failure apart.
struct Exchange {
    QByteArray command;  // the verb of the last command sent: EHLO, AUTH, MAIL, RCPT, DATA ...
    QString address;     // the address of the last MAIL or RCPT
    QString reply;       // the last reply line of the server
    // Stays 0 until a line with a numeric code arrives, which is how fail() knows a server that
    // never spoke.
    int replyCode = 0;
    // Separates a login the server refused from one that was never tried.
    bool authSent = false;
    bool quitting = false;  // QUIT sent: what follows says nothing of the failure
};

QString angleAddress(const QByteArray& line) {
    const qsizetype open = line.indexOf('<');
    const qsizetype close = line.indexOf('>', open);
    if (open < 0 || close < 0) return {};
    return QString::fromLatin1(line.mid(open + 1, close - open - 1));
}

void commandSent(Exchange& e, const QByteArray& line) {
    static const QList<QByteArray> verbs{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL",
                                         "RCPT", "DATA", "QUIT",     "RSET", "NOOP"};
    const QByteArray verb = line.trimmed().split(' ').front().toUpper();
    // A line that is no command answers an AUTH challenge: it is the credentials, never kept.
    if (e.quitting || !verbs.contains(verb)) return;
    // QUIT does not replace the stored command: after a refused recipient, e.command is still RCPT
    // when fail() reads it.
    if (verb == "QUIT") {
        e.quitting = true;
        return;
    }
    e.command = verb;
    if (verb == "AUTH") e.authSent = true;
    if (verb == "MAIL" || verb == "RCPT") e.address = angleAddress(line);
}

// One block may hold several lines, as the answer to EHLO does, and the last line with a code
// wins. "550 5.1.1 User unknown" sets replyCode to 550 and is kept whole, because fail() also
// searches the text and shows it to the user.
void replyReceived(Exchange& e, const QByteArray& data) {
    if (e.quitting) return;
    for (const QByteArray& raw : data.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() < 3) continue;
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        if (!ok) continue;
        e.replyCode = code;
        e.reply = QString::fromUtf8(line);
    }
}

// The data comes with a length and no terminating zero, so the array is built from both. Other
// kinds of data, such as the message body and TLS records, are passed over.
int followExchange(CURL*, curl_infotype type, char* data, size_t size, void* exchange) {
    auto& e = *static_cast<Exchange*>(exchange);
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    if (type == CURLINFO_HEADER_OUT) commandSent(e, bytes);
    if (type == CURLINFO_HEADER_IN) replyReceived(e, bytes);
    return 0;
}

// libcurl does not know the size of the message it encodes: the total told is the size of its
// parts once encoded, as far as it can be known beforehand.
struct Progressing {
    // A reference, so the caller's function has to outlive the transfer.
    const Progress& progress;
    std::int64_t expected;
};

std::int64_t encodedSize(const Message& message) {
    std::int64_t size = message.text.toUtf8().size() + 1024;
    for (const Attachment& a : message.attachments) {
        // Rounds up to whole groups of three bytes. An attachment of 3000 bytes gives 4000
        // characters, 52 line breaks add 104 and the headers 512: 4616 in all.
        const std::int64_t base64 = (a.data.size() + 2) / 3 * 4;
        size += base64 + base64 / 76 * 2 + 512;  // line breaks, part headers
    }
    return size;
}

// Returning 1 makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which fail() reports as Cancelled.
// The estimate may fall short, so the total is raised to the bytes sent and is never the smaller
// of the two. Without a progress function the send simply goes on.
int reportProgress(void* progressing, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    const auto& p = *static_cast<const Progressing*>(progressing);
    return p.progress && !p.progress(sent, std::max<std::int64_t>(p.expected, sent)) ? 1 : 0;
}

// An attachment's bytes, read by libcurl as it sends them (no copy of the data is made).
struct Reading {
    // Points into the caller's Message, which must not change while the transfer runs.
    const QByteArray* data;
    qsizetype at = 0;
};

// Hands over what fits of the bytes left. With a buffer of 64, an attachment of 100 bytes is read
// as 64, 36 and then 0, which tells libcurl that the part has ended.
size_t readAttachment(char* buffer, size_t size, size_t count, void* reading) {
    auto& r = *static_cast<Reading*>(reading);
    const qsizetype n =
        std::min<qsizetype>(static_cast<qsizetype>(size * count), r.data->size() - r.at);
    std::memcpy(buffer, r.data->constData() + r.at, static_cast<size_t>(n));
    r.at += n;
    return static_cast<size_t>(n);
}

// Lets libcurl go back when it has to read a part again. An offset equal to the size is accepted,
// and the next read then returns 0.
int seekAttachment(void* reading, curl_off_t offset, int origin) {
    auto& r = *static_cast<Reading*>(reading);
    if (origin != SEEK_SET || offset < 0 || offset > r.data->size()) return CURL_SEEKFUNC_FAIL;
    r.at = static_cast<qsizetype>(offset);
    return CURL_SEEKFUNC_OK;
}

// CURL is void in libcurl's header, so the first overload would accept a pointer of another type
// too. The exact overloads win for the other two; a further type put in Owned needs its own, or it
// would go to curl_easy_cleanup.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
template <class T>
using Owned = std::unique_ptr<T, CurlDeleter>;

// Each string is copied into its node, so the items may go away afterwards. An empty list gives a
// null pointer.
Owned<curl_slist> list(const QList<QByteArray>& items) {
    curl_slist* head = nullptr;
    for (const QByteArray& item : items) {
        // A failed append returns null and leaves the old list alone, so head is kept until the
        // result is known; otherwise the nodes already made would leak.
        curl_slist* next = curl_slist_append(head, item.constData());
        if (!next) {
            curl_slist_free_all(head);
            throw std::bad_alloc();
        }
        head = next;
    }
    return Owned<curl_slist>(head);
}

// The text and the attachments as MIME parts; libcurl encodes them.
Owned<curl_mime> mimeParts(CURL* curl, const Message& message, std::vector<Reading>& readings) {
    Owned<curl_mime> mime(curl_mime_init(curl));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    QByteArray body = message.text.toUtf8();
    // Existing CRLF pairs are reduced first, or the second step would turn them into "\r\r\n". A
    // text mixing both kinds of line end comes out with CRLF throughout.
    body.replace("\r\n", "\n").replace('\n', "\r\n");
    // libcurl copies these bytes, so body may end with this function.
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    // The parts keep pointers to the elements of readings. Without room reserved for all of them,
    // a later push_back could move the elements and leave those pointers dangling.
    readings.reserve(message.attachments.size());
    for (const Attachment& a : message.attachments) {
        readings.push_back({&a.data});
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // There is no function to free the reader, since readings belongs to send() and has to
        // last until the transfer is over.
        curl_mime_data_cb(part, a.data.size(), readAttachment, seekAttachment, nullptr,
                          &readings.back());
        curl_mime_type(part, a.mimeType.constData());
        curl_mime_filename(part, plainFileName(a.fileName).toLatin1().constData());
        curl_mime_encoder(part, "base64");
    }
    return mime;
}

QString serverName(const Settings& settings) {
    const QUrl url(settings.server);
    const int port = url.port(url.scheme().toLower() == QLatin1String("smtps") ? 465 : 25);
    return QStringLiteral("%1:%2").arg(url.host()).arg(port);
}

// The server's own words are preferred; libcurl's reason serves when no reply was recorded.
QString replyOrReason(const Exchange& e, const char* reason) {
    return e.reply.isEmpty() ? QString::fromUtf8(reason) : e.reply;
}

// Works in two passes. The switch settles the codes that name the failure by themselves; the rest
// fall through to the tests on the last command and reply, whose order matters. Every path throws.
[[noreturn]] void fail(CURLcode code, const Exchange& e, const char* reason,
                       const Settings& settings) {
    const QString server = serverName(settings);
    switch (code) {
        case CURLE_ABORTED_BY_CALLBACK:
            throw SendError(Failure::Cancelled,
                            QCoreApplication::translate(
                                "mail::Sender", "Envio cancelado: o e-mail não foi enviado."));
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            throw SendError(
                Failure::Unreachable,
                QCoreApplication::translate(
                    "mail::Sender", "Não foi possível conectar ao servidor de e-mail %1: %2")
                    .arg(server, QString::fromUtf8(reason)));
        case CURLE_OPERATION_TIMEDOUT:
            // Once the server has replied, a timeout is no longer a matter of reaching it, and the
            // tests below look at how far the exchange got.
            if (e.replyCode == 0) {
                throw SendError(Failure::Unreachable,
                                QCoreApplication::translate(
                                    "mail::Sender", "O servidor de e-mail %1 não respondeu: %2")
                                    .arg(server, QString::fromUtf8(reason)));
            }
            break;
        case CURLE_USE_SSL_FAILED:
            throw SendError(
                Failure::TlsNotOffered,
                QCoreApplication::translate(
                    "mail::Sender",
                    "O servidor de e-mail %1 não oferece conexão segura (STARTTLS), que "
                    "a configuração exige; nada foi enviado. Use smtps:// se o servidor "
                    "o tem, ou tls=optional para enviar sem criptografia.")
                    .arg(server));
        case CURLE_PEER_FAILED_VERIFICATION:
            throw SendError(Failure::TlsFailed,
                            QCoreApplication::translate(
                                "mail::Sender",
                                "A conexão segura com o servidor de e-mail %1 falhou: %2. "
                                "Um certificado da própria empresa pede a sua "
                                "autoridade em ca_file na configuração.")
                                .arg(server, QString::fromUtf8(reason)));
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            throw SendError(
                Failure::TlsFailed,
                QCoreApplication::translate(
                    "mail::Sender", "A conexão segura com o servidor de e-mail %1 falhou: %2")
                    .arg(server, QString::fromUtf8(reason)));
        case CURLE_LOGIN_DENIED:
            // No AUTH went out, so the password cannot be what was refused.
            if (!e.authSent) {
                throw SendError(
                    Failure::AuthenticationRefused,
                    QCoreApplication::translate("mail::Sender",
                                                "O servidor de e-mail %1 não oferece autenticação "
                                                "para o usuário configurado nesta conexão.")
                        .arg(server));
            }
            throw SendError(
                Failure::AuthenticationRefused,
                QCoreApplication::translate("mail::Sender",
                                            "O servidor de e-mail %1 recusou o usuário \"%2\" e a "
                                            "senha configurados: %3")
                    .arg(server, settings.user, replyOrReason(e, reason)));
        default:
            break;
    }
    // Comes before the test on MAIL, so that a 552 answering that command is told as a matter of
    // size and not as a refused sender. 5.3.4 is the enhanced status for a message too big.
    if (e.replyCode == 552 || e.reply.contains(QStringLiteral(" 5.3.4"))) {
        throw SendError(
            Failure::TooLarge,
            QCoreApplication::translate("mail::Sender",
                                        "O servidor de e-mail %1 não aceita uma mensagem deste "
                                        "tamanho; nada foi enviado: %2")
                .arg(server, e.reply));
    }
    // Comes before RCPT and MAIL as well: a server may answer either with 530, and the address
    // would be blamed for a missing login.
    if (e.replyCode == 530) {
        throw SendError(
            Failure::AuthenticationNeeded,
            QCoreApplication::translate("mail::Sender",
                                        "O servidor de e-mail %1 exige usuário e senha (user e "
                                        "password na configuração): %2")
                .arg(server, e.reply));
    }
    // Temporary refusals count too: "450 try again later" after RCPT gives RecipientRefused, with
    // that address in recipient().
    if (e.command == "RCPT" && e.replyCode >= 400) {
        throw SendError(
            Failure::RecipientRefused,
            QCoreApplication::translate("mail::Sender",
                                        "O servidor de e-mail recusou o destinatário %1; nada foi "
                                        "enviado: %2")
                .arg(e.address, e.reply),
            e.address);
    }
    if (e.command == "MAIL" && e.replyCode >= 400) {
        throw SendError(Failure::SenderRefused,
                        QCoreApplication::translate(
                            "mail::Sender", "O servidor de e-mail recusou o remetente %1: %2")
                            .arg(e.address, e.reply));
    }
    throw SendError(
        Failure::Other,
        QCoreApplication::translate("mail::Sender", "O envio do e-mail pelo servidor %1 falhou: %2")
            .arg(server, replyOrReason(e, reason)));
}

}  // namespace

// Besides SendError, throws std::bad_alloc when libcurl cannot provide the handle or a list node.
// Each call has a handle of its own.
void send(const Settings& settings, const Message& message, const Progress& progress) {
    initialiseCurl();
    Owned<CURL> curl(curl_easy_init());
    if (!curl) throw std::bad_alloc();
    CURL* c = curl.get();
    const QByteArray url = settings.server.toUtf8();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray from = '<' + addressOf(message.from).toLatin1() + '>';
    const QByteArray caFile = settings.caFile.toLocal8Bit();
    QList<QByteArray> recipients;
    // Recipients must be bare addresses here: unlike the sender, they do not pass through
    // addressOf, and a display name would end up inside the brackets.
    for (const QString& to : message.to) recipients.append('<' + to.toLatin1() + '>');
    const Owned<curl_slist> rcpt = list(recipients);
    const Owned<curl_slist> headers = list(headerLines(message, QDateTime::currentDateTime()));
    std::vector<Reading> readings;
    const Owned<curl_mime> mime = mimeParts(c, message, readings);
    Exchange exchange;
    const Progressing progressing{progress, encodedSize(message)};
    char reason[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL ends the transfer with CURLE_USE_SSL_FAILED when STARTTLS is not to be had;
    // CURLUSESSL_TRY goes on without encryption. An smtps URL starts with TLS in both cases.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     settings.tls == TlsPolicy::Required ? static_cast<long>(CURLUSESSL_ALL)
                                                         : static_cast<long>(CURLUSESSL_TRY));
    // Left unset, libcurl keeps its default certificate authorities.
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // Without a user no login is tried, and a server that insists on one answers 530, told as
    // AuthenticationNeeded.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    // libcurl copies the strings it is given as options, but keeps only pointers to the two lists
    // and the MIME parts, so these have to live through curl_easy_perform.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
    // Keeps libcurl from using signals for its timeouts, which would not suit a send running on a
    // worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that takes nothing for a minute has stopped.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than one byte a second for 60 seconds ends in CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // The debug callback is called only in verbose mode; without this line the Exchange would stay
    // empty and fail() could not tell the refusals apart.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, followExchange);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &exchange);
    // The progress callback is off by default, and cancelling depends on it.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progressing);

    const CURLcode code = curl_easy_perform(c);
    // libcurl does not fill the error buffer for every failure, so the general text for the code
    // stands in when it is empty.
    if (code != CURLE_OK)
        fail(code, exchange, reason[0] ? reason : curl_easy_strerror(code), settings);
}

}  // namespace mail
