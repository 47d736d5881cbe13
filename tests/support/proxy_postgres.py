#!/usr/bin/python3
"""A network between the program and a PostgreSQL server, for tests of what a
save meets when that network fails. It listens on its own small network (a
pair of virtual interfaces whose far end lives in a network namespace held by
this process alone, gone with it), so that it can really stop answering: with
the far end down, nothing sent is acknowledged and nothing comes back, as when
a cable is pulled. Needs root.

Prints "PUERTO <port> <address>" once listening. Reads orders from stdin, one
a line, answering "OK" (or "ERROR <why>"):
  normal           the network answers again: the far end up, and the
                   connections of the silent time closed at both ends
  cortar           at the next COMMIT: it reaches the server, its answer is
                   swallowed and the connection dropped
  silencio         at the next COMMIT: the network stops answering, then the
                   COMMIT reaches the server (its answer never comes back);
                   the network answers again by itself after 30 s
  callar           now: the network stops answering, before anything of
                   the next save is sent (it answers again by itself after
                   30 s, or at "normal")
  matar            at the next COMMIT: the session is ended on the server
                   (as pg_terminate_backend does), then the COMMIT is sent
  reiniciar CMD..  at the next COMMIT: CMD restarts the server (what the
                   server says meanwhile is held back), then the COMMIT is
                   sent
  callar           the network stops answering now, whatever is under way
                   (nothing sent is acknowledged, nothing comes back); it
                   answers again by itself after 30 s
  caer             at the next COMMIT: it reaches the server and its answer
                   is passed on, then the connection is dropped before
                   anything else passes (the client's next statement meets
                   it lost)
  hecho            waits until the armed fault has happened (or 30 s)
Plain text only: the client must not ask for TLS."""
import argparse
import ctypes
import os
import shlex
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

CLONE_NEWNET = 0x40000000
libc = ctypes.CDLL(None, use_errno=True)


def ip(*args, ns=None):
    entrar = (lambda: libc.setns(ns, CLONE_NEWNET)) if ns is not None else None
    r = subprocess.run(['ip'] + list(args), capture_output=True, text=True, preexec_fn=entrar)
    if r.returncode != 0:
        raise RuntimeError('ip %s: %s' % (' '.join(args), r.stderr.strip()))


class Red:
    """The veth pair: near end in this namespace, far end in one of its own."""

    def __init__(self):
        pid = os.getpid()
        n = pid % 32768
        base = (198 << 24) | (18 << 16) | (n << 2)
        self.cerca = socket.inet_ntoa(struct.pack('!I', base + 1))
        self.lejos = socket.inet_ntoa(struct.pack('!I', base + 2))
        self.a, self.b = 'hvA%d' % pid, 'hvB%d' % pid
        raiz = os.open('/proc/self/ns/net', os.O_RDONLY)
        ip('link', 'add', self.a, 'type', 'veth', 'peer', 'name', self.b)
        if libc.unshare(CLONE_NEWNET) != 0:
            raise OSError(ctypes.get_errno(), 'unshare')
        self.ns = os.open('/proc/self/ns/net', os.O_RDONLY)
        if libc.setns(raiz, CLONE_NEWNET) != 0:
            raise OSError(ctypes.get_errno(), 'setns')
        # The namespace lives while this process holds self.ns.
        self.ruta = '/proc/%d/fd/%d' % (pid, self.ns)
        ip('link', 'set', self.b, 'netns', self.ruta)
        ip('addr', 'add', self.cerca + '/30', 'dev', self.a)
        ip('link', 'set', self.a, 'up')
        ip('addr', 'add', self.lejos + '/30', 'dev', self.b, ns=self.ns)
        ip('link', 'set', self.b, 'up', ns=self.ns)
        # Each end knows the other's hardware address for good: with the far
        # end down, what is sent is lost on the way, as past a pulled cable,
        # instead of being refused at once for want of an answer to ARP
        # (a new connection then waits its whole time-out too).
        ip('neigh', 'replace', self.lejos, 'lladdr', mac(self.b, self.ns), 'dev', self.a, 'nud', 'permanent')
        ip('neigh', 'replace', self.cerca, 'lladdr', mac(self.a), 'dev', self.b, 'nud', 'permanent', ns=self.ns)
        self.raiz = raiz

    def escuchar(self):
        libc.setns(self.ns, CLONE_NEWNET)
        try:
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            s.bind((self.lejos, 0))
            s.listen(64)
        finally:
            libc.setns(self.raiz, CLONE_NEWNET)
        return s

    def extremo(self, arriba):
        ip('link', 'set', self.b, 'up' if arriba else 'down', ns=self.ns)


def mac(interfaz, ns=None):
    entrar = (lambda: libc.setns(ns, CLONE_NEWNET)) if ns is not None else None
    r = subprocess.run(['ip', '-o', 'link', 'show', 'dev', interfaz], capture_output=True, text=True,
                       preexec_fn=entrar)
    partes = r.stdout.split()
    if r.returncode != 0 or 'link/ether' not in partes:
        raise RuntimeError('ip link show %s: %s' % (interfaz, r.stderr.strip()))
    return partes[partes.index('link/ether') + 1]


def leer(s, n):
    datos = b''
    while len(datos) < n:
        trozo = s.recv(n - len(datos))
        if not trozo:
            raise EOFError
        datos += trozo
    return datos


class Conexion:
    def __init__(self, proxy, cliente):
        self.proxy = proxy
        self.cliente = cliente
        self.servidor = socket.create_connection(proxy.destino)
        # Each message goes on at once: held back to be joined with the next
        # (Nagle), a statement's answer would wait for an acknowledgement.
        for s in (self.cliente, self.servidor):
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.pid = 0
        self.descartar = False
        self.cae = False  # the answer to the COMMIT passes, then the connection drops
        self.respondio = threading.Event()
        self.fluye = threading.Event()  # cleared: what the server says waits
        self.fluye.set()
        self.cerrada = False
        threading.Thread(target=self.subir, daemon=True).start()

    def cerrar(self):
        self.cerrada = True
        for s in (self.cliente, self.servidor):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()

    def inicio(self):
        """The start of the session, up to the startup message. A request for
        TLS or GSS encryption is answered by the server with a single byte,
        not a message: it is passed back here, before the server's messages
        are read as such (by bajar, started once this is over)."""
        while True:
            largo = struct.unpack('!I', leer(self.cliente, 4))[0]
            cuerpo = leer(self.cliente, largo - 4)
            codigo = struct.unpack('!I', cuerpo[:4])[0]
            self.servidor.sendall(struct.pack('!I', largo) + cuerpo)
            if codigo not in (80877103, 80877104):
                return
            self.enviar(leer(self.servidor, 1))

    def subir(self):
        """Client to server, a message at a time."""
        try:
            self.inicio()
            threading.Thread(target=self.bajar, daemon=True).start()
            while True:
                tipo = leer(self.cliente, 1)
                largo = struct.unpack('!I', leer(self.cliente, 4))[0]
                cuerpo = leer(self.cliente, largo - 4)
                mensaje = tipo + struct.pack('!I', largo) + cuerpo
                if tipo == b'Q' and cuerpo.rstrip(b'\0').strip().rstrip(b';').upper() in (b'COMMIT', b'END'):
                    accion = self.proxy.tomar()
                    if accion:
                        self.proxy.fallar(self, accion, mensaje)
                        continue
                self.servidor.sendall(mensaje)
        except (EOFError, OSError):
            self.cerrar()

    def bajar(self):
        """Server to client; notes the session's process and the end of an answer."""
        try:
            while True:
                tipo = leer(self.servidor, 1)
                largo = struct.unpack('!I', leer(self.servidor, 4))[0]
                cuerpo = leer(self.servidor, largo - 4)
                if tipo == b'K':
                    self.pid = struct.unpack('!I', cuerpo[:4])[0]
                self.fluye.wait(60)
                if self.descartar:
                    if tipo == b'Z':
                        self.respondio.set()
                    continue
                self.enviar(tipo + struct.pack('!I', largo) + cuerpo)
                if self.cae and tipo == b'Z':
                    self.respondio.set()
        except (EOFError, OSError):
            self.respondio.set()
            self.fluye.wait(60)
            self.cerrar()

    def enviar(self, datos):
        if not self.proxy.silencio:
            self.cliente.sendall(datos)


class Proxy:
    def __init__(self, destino):
        self.destino = destino
        self.red = Red()
        self.escucha = self.red.escuchar()
        self.lock = threading.Lock()
        self.armada = None
        self.hecho = threading.Event()
        self.silencio = False
        self.silencios = 0
        self.conexiones = []

    def tomar(self):
        with self.lock:
            accion, self.armada = self.armada, None
            return accion

    def fallar(self, conexion, accion, commit):
        try:
            self.hacer(conexion, accion, commit)
        finally:
            self.hecho.set()

    def hacer(self, conexion, accion, commit):
        orden = accion[0]
        if orden == 'cortar':
            conexion.descartar = True
            conexion.servidor.sendall(commit)
            conexion.respondio.wait(10)
            conexion.cerrar()
        elif orden == 'caer':
            # What the client sends next waits here, unread, and goes down
            # with the connection.
            conexion.cae = True
            conexion.servidor.sendall(commit)
            conexion.respondio.wait(10)
            conexion.cerrar()
        elif orden == 'silencio':
            self.callar()
            conexion.servidor.sendall(commit)
        elif orden == 'matar':
            os.kill(conexion.pid, signal.SIGTERM)
            limite = time.time() + 10
            while time.time() < limite and os.path.exists('/proc/%d' % conexion.pid):
                time.sleep(0.02)
            self.enviar_o_cerrar(conexion, commit)
        elif orden == 'reiniciar':
            # The program hears of it once the server is back, as when the
            # restart fell between its last statement and its COMMIT.
            conexion.fluye.clear()
            try:
                subprocess.run(accion[1:], capture_output=True)
                self.enviar_o_cerrar(conexion, commit)
            finally:
                conexion.fluye.set()

    def callar(self):
        self.silencio = True
        self.red.extremo(False)
        # A client that never gives up is not waited on forever: the
        # network comes back on its own after a while.
        vez = self.silencios = self.silencios + 1
        threading.Timer(30, lambda: self.silencios == vez and self.normal()).start()

    @staticmethod
    def enviar_o_cerrar(conexion, commit):
        """The COMMIT to a session that may be gone already."""
        try:
            conexion.servidor.sendall(commit)
        except OSError:
            conexion.cerrar()

    def aceptar(self):
        while True:
            cliente, _ = self.escucha.accept()
            try:
                c = Conexion(self, cliente)
            except OSError:
                cliente.close()
                continue
            with self.lock:
                self.conexiones = [x for x in self.conexiones if not x.cerrada] + [c]

    def callar(self):
        self.silencio = True
        self.red.extremo(False)
        # A client that never gives up is not waited on forever: the
        # network comes back on its own after a while.
        vez = self.silencios = self.silencios + 1
        threading.Timer(30, lambda: self.silencios == vez and self.normal()).start()

    def normal(self):
        self.silencios += 1
        with self.lock:
            viejas, self.conexiones = self.conexiones, []
            self.armada = None
        if self.silencio:
            for c in viejas:
                c.cerrar()
            self.silencio = False
            self.red.extremo(True)

    def orden(self, linea):
        partes = shlex.split(linea)
        if not partes:
            return
        if partes[0] == 'normal':
            self.normal()
        elif partes[0] == 'callar':
            with self.lock:
                self.armada = None
            self.callar()
            self.hecho.set()
        elif partes[0] in ('cortar', 'caer', 'silencio', 'matar', 'reiniciar'):
            with self.lock:
                self.armada = partes
                self.hecho.clear()
        elif partes[0] == 'hecho':
            if not self.hecho.wait(30):
                raise RuntimeError('la falla armada no ocurrió')
        else:
            raise RuntimeError('orden desconocida: ' + partes[0])


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--puerto', type=int, required=True)  # ignored: the far end picks a free one
    p.add_argument('--destino', required=True, help='host:port of the server')
    a = p.parse_args()
    host, puerto = a.destino.rsplit(':', 1)
    proxy = Proxy((host, int(puerto)))
    threading.Thread(target=proxy.aceptar, daemon=True).start()
    print('PUERTO %d %s' % (proxy.escucha.getsockname()[1], proxy.red.lejos), flush=True)
    for linea in sys.stdin:
        try:
            proxy.orden(linea)
            print('OK', flush=True)
        except Exception as e:  # the test reads why
            print('ERROR %s' % e, flush=True)


if __name__ == '__main__':
    main()
