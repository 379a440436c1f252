#!/usr/bin/python3
"""A real SMTP server on a loopback port for the invitation tests.

Prints "PORT <n>" once it listens, then one line per event:
  "CONNECT"                      a client connected
  "STARTTLS"                     the client asked to switch to TLS
  "AUTH"                         the client began to log in (TLS or not)
  "MAIL <json>"                  a message was accepted (from, to, login, tls, data)
Options make it refuse recipients, require a login, answer slowly or offer
STARTTLS with a certificate of its own (one no client trusts), or with one
issued by a test CA it makes (--ca-dir: the CA's certificate goes to
<dir>/ca.pem, for the client to trust).
"""
import argparse
import asyncio
import json
import logging
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Handler:
    def __init__(self, args):
        self.args = args

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.args.refuse_rcpt:
            return self.args.refuse_rcpt
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.args.delay:
            await asyncio.sleep(self.args.delay)
        login = session.auth_data
        if isinstance(login, LoginPassword):
            login = login.login.decode("utf-8", "replace")
        say("MAIL " + json.dumps({
            "from": envelope.mail_from,
            "to": envelope.rcpt_tos,
            "login": login,
            "tls": session.ssl is not None,
            "data": envelope.original_content.decode("utf-8", "replace"),
        }))
        return "250 Message accepted for delivery"


class Session(SMTP):
    def connection_made(self, transport):
        say("CONNECT")
        super().connection_made(transport)

    async def smtp_STARTTLS(self, arg):
        say("STARTTLS")
        await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        say("AUTH")
        await super().smtp_AUTH(arg)


def own_certificate(folder):
    key = os.path.join(folder, "key.pem")
    cert = os.path.join(folder, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", cert, "-days", "1", "-subj", "/CN=mail.test"],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def ca_issued_certificate(folder):
    """A test CA, and a certificate for 127.0.0.1 and localhost signed by it."""
    ca_key, ca = os.path.join(folder, "ca-key.pem"), os.path.join(folder, "ca.pem")
    key, request = os.path.join(folder, "key.pem"), os.path.join(folder, "req.pem")
    cert, extensions = os.path.join(folder, "cert.pem"), os.path.join(folder, "ext.cnf")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca,
            "-days", "1", "-subj", "/CN=Corvale test CA")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request,
            "-subj", "/CN=127.0.0.1")
    with open(extensions, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert, "-days", "1", "-extfile", extensions)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--refuse-rcpt", default="")
    parser.add_argument("--login", default="", help="user:password the server requires")
    parser.add_argument("--delay", type=float, default=0.0)
    parser.add_argument("--starttls", action="store_true")
    parser.add_argument("--ca-dir", default="", help="issue the certificate from a test CA here")
    args = parser.parse_args()
    # Login without TLS is what a loopback test server does; no need to warn.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)

    user, _, password = args.login.partition(":")

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        if ok:
            return AuthResult(success=True, auth_data=auth_data)
        return AuthResult(success=False, handled=False)  # the server answers 535

    tls = None
    if args.starttls:
        tls = ca_issued_certificate(args.ca_dir) if args.ca_dir \
            else own_certificate(tempfile.mkdtemp())

    def factory():
        if tls and args.login:
            # A login is offered only once the connection is encrypted.
            return Session(Handler(args), hostname="mail.test", tls_context=tls,
                           auth_required=True, auth_require_tls=True,
                           authenticator=authenticator)
        if tls:
            return Session(Handler(args), hostname="mail.test", tls_context=tls)
        if args.login:
            return Session(Handler(args), hostname="mail.test", auth_required=True,
                           auth_require_tls=False, authenticator=authenticator)
        return Session(Handler(args), hostname="mail.test")

    async def serve():
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind(("127.0.0.1", 0))
        server = await asyncio.get_running_loop().create_server(factory, sock=sock)
        say("PORT %d" % sock.getsockname()[1])
        await server.serve_forever()

    asyncio.run(serve())


if __name__ == "__main__":
    main()
