#!/usr/bin/python3
"""FTP server for the tests, on 127.0.0.1.

  --puerto N       port to listen on (0: one the system picks); once bound
                   the server prints "PUERTO n" on its standard output
  --carpeta DIR    home folder of the user (the root the user sees)
  --usuario U      user name (default "prueba")
  --clave C        password (default "secreta")
  --modo M         normal   a plain FTP server (pyftpdlib)
                   mudo     accepts connections and never says a word
                   sin-datos  logs in and answers, but never opens a data
                            connection (passive requests go unanswered)
  --tls            offer TLS (AUTH TLS) with a self-signed certificate made
                   on the spot, which no client can verify, or with
  --certificado PEM  this certificate and private key (one file), which the
                   test has told the client to trust
"""
import argparse
import logging
import os
import socket
import tempfile


def mudo(puerto):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", puerto))
    s.listen(16)
    print("PUERTO %d" % s.getsockname()[1], flush=True)
    abiertas = []
    while True:
        c, _ = s.accept()
        abiertas.append(c)  # held open, never answered


def certificado_propio():
    from OpenSSL import crypto
    clave = crypto.PKey()
    clave.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(0)
    cert.gmtime_adj_notAfter(3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(clave)
    cert.sign(clave, "sha256")
    fd, ruta = tempfile.mkstemp(suffix=".pem")
    with os.fdopen(fd, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, clave))
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    return ruta


def servidor(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    autorizador = DummyAuthorizer()
    autorizador.add_user(args.usuario, args.clave, args.carpeta, perm="elradfmwMT")

    base = FTPHandler
    if args.tls:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler
        base.certfile = args.certificado or certificado_propio()

    class Manejador(base):
        pass

    if args.tls:
        Manejador.ssl_context = Manejador.get_ssl_context()  # read now,
        if not args.certificado:
            os.remove(Manejador.certfile)                     # then gone

    if args.modo == "sin-datos":
        def callar(self, line=None):
            pass  # the client waits for an answer that never comes
        Manejador.ftp_PASV = callar
        Manejador.ftp_EPSV = callar
        Manejador.ftp_PORT = callar
        Manejador.ftp_EPRT = callar

    Manejador.authorizer = autorizador
    Manejador.passive_ports = None
    logging.basicConfig(level=logging.WARNING)
    servidor_ftp = FTPServer(("127.0.0.1", args.puerto), Manejador)
    print("PUERTO %d" % servidor_ftp.address[1], flush=True)
    servidor_ftp.serve_forever()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--puerto", type=int, required=True)
    p.add_argument("--carpeta", default=".")
    p.add_argument("--usuario", default="prueba")
    p.add_argument("--clave", default="secreta")
    p.add_argument("--modo", default="normal", choices=["normal", "mudo", "sin-datos"])
    p.add_argument("--tls", action="store_true")
    p.add_argument("--certificado")
    args = p.parse_args()
    if args.modo == "mudo":
        mudo(args.puerto)
    else:
        servidor(args)


if __name__ == "__main__":
    main()
