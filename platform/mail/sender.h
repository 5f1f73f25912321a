// Sending a message through the configured server (DESIGN section 2, platform/mail/), with
// libcurl's SMTP: STARTTLS or TLS as the settings ask, authentication when a user is set, the
// MIME parts written by libcurl. Each way a send can fail is its own kind with a message that
// says which; the password never appears in a message nor anywhere else.
//
// send() blocks until the server has taken the message or refused it; a window runs it on a
// thread of its own (forms/mail_report.h) and cancels it through the progress callback.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/mail/message.h"
#include "platform/mail/settings.h"

namespace mail {

enum class Failure : unsigned char {
    Unreachable,            // no connection: unknown host, refused, no answer
    TlsNotOffered,          // TLS required and the server offers no STARTTLS
    TlsFailed,              // the TLS handshake or the server's certificate failed
    AuthenticationRefused,  // the server refused the user and password, or offers no login
    AuthenticationNeeded,   // the server wants a login and none is configured
    SenderRefused,          // the server refused the from address
    RecipientRefused,       // the server refused a recipient: nothing was sent to anyone
    TooLarge,               // the server refused the message's size
    Cancelled,              // the progress callback asked to stop
    Other,                  // anything else the server or the connection said
};

class SendError : public std::runtime_error {
  public:
    SendError(Failure failure, const QString& message, QString recipient = {});
    Failure failure() const { return failure_; }
    // For RecipientRefused: the address refused.
    const QString& recipient() const { return recipient_; }

  private:
    Failure failure_;
    QString recipient_;
};

// Bytes of the message sent so far and in all (the size its parts take once encoded, as near as
// it can be known beforehand); false stops the send
// (Failure::Cancelled). Called on the sending thread.
using Progress = std::function<bool(std::int64_t sent, std::int64_t total)>;

// Sends `message` to its recipients through `settings`' server. Throws SendError.
void send(const Settings& settings, const Message& message, const Progress& progress = {});

}  // namespace mail
