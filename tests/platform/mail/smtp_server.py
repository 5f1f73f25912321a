#!/usr/bin/python3
"""A mail server for the tests, on 127.0.0.1 only (aiosmtpd).

Prints the port it listens on, then keeps every message it takes in FOLDER: N.eml as received
and N.json with the envelope, the decoded headers, the text and the attachments, each attachment
saved beside it as N-K.<ext>. Ends when its standard input closes (the test ends, or dies).

  smtp_server.py FOLDER [--auth USER:PASSWORD] [--refuse ADDRESS] [--size-limit BYTES]
                 [--starttls CERTIFICATE KEY] [--hold]

--hold keeps every RCPT waiting for its answer (a server that has stopped answering).
"""
import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult


class Keeper:
    def __init__(self, folder, refused, hold):
        self.folder = folder
        self.refused = {a.lower() for a in refused}
        self.hold = hold
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.hold:
            await asyncio.sleep(3600)
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        attachments = []
        text = None
        for part in message.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                path = "%s-%d%s" % (base, len(attachments) + 1,
                                    os.path.splitext(part.get_filename())[1])
                with open(path, "wb") as f:
                    f.write(part.get_payload(decode=True))
                attachments.append({"filename": part.get_filename(),
                                    "content_type": part.get_content_type(), "path": path})
            elif part.get_content_type() == "text/plain" and text is None:
                text = part.get_content()
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "date": str(message["Date"]),
            "text": text,
            "attachments": attachments,
            "authenticated": bool(session.authenticated),
            "tls": session.ssl is not None,
        }
        with open(base + ".json.part", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(base + ".json.part", base + ".json")
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--auth")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--size-limit", type=int, default=33554432)
    parser.add_argument("--starttls", nargs=2, metavar=("CERTIFICATE", "KEY"))
    parser.add_argument("--hold", action="store_true")
    args = parser.parse_args()

    keeper = Keeper(args.folder, args.refuse, args.hold)
    options = {"data_size_limit": args.size_limit, "hostname": "localhost"}
    if args.auth:
        user, password = args.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login == user.encode() and auth_data.password == password.encode()
            return AuthResult(success=ok, handled=False)

        options.update(authenticator=authenticator, auth_required=True, auth_require_tls=False)

    if args.starttls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(*args.starttls)
        options.update(tls_context=context, require_starttls=True)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(
        loop.create_server(lambda: SMTP(keeper, **options), host="127.0.0.1", port=0))
    print(server.sockets[0].getsockname()[1], flush=True)

    def wait_for_end():
        sys.stdin.read()
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=wait_for_end, daemon=True).start()
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
