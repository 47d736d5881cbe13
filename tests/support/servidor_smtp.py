#!/usr/bin/python3
"""SMTP server for tests (Debian's aiosmtpd). Every message received is saved
in --carpeta as NNN.eml (the bytes as received) and NNN.json: the envelope
(de, para), the account that logged in (usuario), and the message as a mail
reader sees it: asunto (decoded), cabeceras (header names), to, cuerpo (the
text part, decoded) and adjuntos (nombre, tipo, datos in base64).
With --usuario and --clave the server demands that login (accepted over a
plain channel too, so that a client sending it unencrypted is caught). With --tls starttls the server offers STARTTLS, with
--tls smtps it speaks TLS from the start; either way with a self-signed
certificate made on the spot, which a careful client must refuse, or with
--certificado and --llave (PEM files) that the test has told the client to
trust. With --puerto 0 a free port is taken; once listening the server
prints "PUERTO n" on its standard output (and exits when the port is taken)."""
import argparse
import base64
import email
import email.header
import email.policy
import itertools
import json
import logging
import os
import socket
import ssl
import subprocess
import threading
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Guardar:
    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.contador = itertools.count(1)
        self.lock = threading.Lock()

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            n = next(self.contador)
        datos = envelope.original_content or envelope.content
        if isinstance(datos, str):
            datos = datos.encode('utf-8')
        msg = email.message_from_bytes(datos, policy=email.policy.default)
        cuerpo = None
        adjuntos = []
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            if parte.get_filename():
                adjuntos.append({'nombre': parte.get_filename(),
                                 'tipo': parte.get_content_type(),
                                 'datos': base64.b64encode(parte.get_payload(decode=True)).decode()})
            elif cuerpo is None and parte.get_content_type() == 'text/plain':
                cuerpo = parte.get_content()
        usuario = session.auth_data.decode() if isinstance(session.auth_data, bytes) else session.auth_data
        info = {
            'de': envelope.mail_from,
            'para': envelope.rcpt_tos,
            'usuario': usuario,
            'asunto': str(email.header.make_header(email.header.decode_header(msg.get('Subject', '')))),
            'asunto_crudo': msg.get('Subject', ''),
            'cabeceras': list(msg.keys()),
            'to': str(msg.get('To', '')),
            'cuerpo': cuerpo,
            'adjuntos': adjuntos,
        }
        base = os.path.join(self.carpeta, '%03d' % n)
        with open(base + '.eml.tmp', 'wb') as f:
            f.write(datos)
        os.replace(base + '.eml.tmp', base + '.eml')
        with open(base + '.json.tmp', 'w', encoding='utf-8') as f:
            json.dump(info, f, ensure_ascii=False)
        os.replace(base + '.json.tmp', base + '.json')
        return '250 OK'


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--puerto', type=int, required=True)
    p.add_argument('--carpeta', required=True)
    p.add_argument('--usuario')
    p.add_argument('--clave')
    p.add_argument('--tls', choices=['starttls', 'smtps'])
    p.add_argument('--certificado')
    p.add_argument('--llave')
    a = p.parse_args()
    # Plain-text AUTH is what the tests want; keep the warnings out of their output.
    warnings.simplefilter('ignore')
    logging.getLogger('mail.log').setLevel(logging.CRITICAL)

    extra = {}
    if a.usuario is not None:
        def autenticar(server, session, envelope, mechanism, auth_data):
            ok = (auth_data.login.decode() == a.usuario and auth_data.password.decode() == (a.clave or ''))
            if not ok:
                return AuthResult(success=False, handled=False)
            return AuthResult(success=True, auth_data=auth_data.login.decode())
        extra = {'authenticator': autenticar, 'auth_required': True, 'auth_require_tls': False}

    if a.tls:
        clave = a.llave or os.path.join(a.carpeta, 'servidor.key')
        certificado = a.certificado or os.path.join(a.carpeta, 'servidor.crt')
        if not a.certificado:
            subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', clave,
                            '-out', certificado, '-subj', '/CN=127.0.0.1', '-days', '2'],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(certificado, clave)
        extra['tls_context' if a.tls == 'starttls' else 'ssl_context'] = contexto

    puerto = a.puerto
    if puerto == 0:
        s = socket.socket()
        s.bind(('127.0.0.1', 0))
        puerto = s.getsockname()[1]
        s.close()
    controlador = Controller(Guardar(a.carpeta), hostname='127.0.0.1', port=puerto, **extra)
    controlador.start()  # raises when another process took the port meanwhile: the test starts another
    print('PUERTO %d' % puerto, flush=True)
    threading.Event().wait()


if __name__ == '__main__':
    main()
