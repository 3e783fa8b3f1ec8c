# An FTP server for the publishing tests (pyftpdlib): one user in one
# folder, on a free port of 127.0.0.1, which it prints first ("PORT n").
# With a folder as the fifth argument it speaks explicit TLS only (FTPS),
# with a self-signed certificate it makes there.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(folder):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "localhost"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(86400)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.sign(key, "sha256")
    path = os.path.join(folder, "server.pem")
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
            f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    return path


def main():
    root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = FTPHandler
    if len(sys.argv) > 5:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class EagerTLSData(TLS_DTPHandler):
            # libcurl starts the TLS handshake of a data connection as soon
            # as it is connected, before its STOR or RETR: answer it then.
            def readable(self):
                return self._ssl_accepting or super().readable()

        handler = TLS_FTPHandler
        handler.dtp_handler = EagerTLSData
        handler.certfile = make_certificate(sys.argv[5])
        handler.tls_control_required = True
        handler.tls_data_required = True
    handler.authorizer = authorizer
    # A refused login is answered at once, not after the usual pause.
    handler.auth_failed_timeout = 0.1
    server = FTPServer(("127.0.0.1", port), handler)
    print("PORT", server.socket.getsockname()[1], flush=True)
    server.serve_forever()


main()
