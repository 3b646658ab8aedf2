#!/usr/bin/env python3
"""Serves the web build's folder as any static host would: each file goes out as its .br or .gz
copy when the browser takes that encoding, with validators, so a browser that holds a file asks
for it with a few hundred bytes. Names that carry a content hash never change, so they are kept
for a year; the rest is checked on every visit."""
import argparse
import email.utils
import functools
import hashlib
import http.server
import os
import re
import socket
import ssl
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".ogg": "audio/ogg",
         ".webmanifest": "application/manifest+json", ".json": "application/json",
         ".txt": "text/plain; charset=utf-8", ".crt": "application/x-x509-ca-cert"}
# The encodings of the copies beside each file, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED_NAME = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    # One validator per file and encoding, kept while the file's size and time stay the same.
    etags = {}
    log_bytes = False
    offered = None  # a file from outside the folder, at /<its name>

    def do_GET(self):
        self.send_file(with_body=True)

    def do_HEAD(self):
        self.send_file(with_body=False)

    def send_file(self, with_body):
        path = self.translate_path(self.path)
        if self.offered and self.path.split("?")[0] == "/" + os.path.basename(self.offered):
            path = self.offered
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            self.note(404, 0)
            return
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, sent = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        status = os.stat(sent)
        etag = self.etag(sent, status, encoding)
        modified = email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)
        fresh = self.headers.get("If-None-Match") == etag if "If-None-Match" in self.headers \
            else self.headers.get("If-Modified-Since") == modified
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        immutable = HASHED_NAME.search(os.path.basename(path))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        if fresh:
            self.end_headers()
            self.note(304, 0)
            return
        self.send_header("Content-Length", str(status.st_size))
        self.end_headers()
        if with_body:
            with open(sent, "rb") as body:
                self.wfile.write(body.read())
        self.note(200, status.st_size if with_body else 0)

    def etag(self, path, status, encoding):
        key = (path, status.st_size, status.st_mtime_ns)
        if key not in self.etags:
            with open(path, "rb") as body:
                digest = hashlib.sha256(body.read()).hexdigest()[:16]
            self.etags[key] = f'"{digest}-{encoding or "identity"}"'
        return self.etags[key]

    def end_headers(self):
        self.header_bytes = sum(len(line) for line in self._headers_buffer) + 2
        super().end_headers()

    # With --log-bytes, one line per answer, headers and body: what a test counts as the page's
    # traffic.
    def note(self, status, body_bytes):
        if self.log_bytes:
            print(f"serve: sent {status} {self.header_bytes + body_bytes} {self.path}", flush=True)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on; 0.0.0.0 lets a phone on the same network in")
    parser.add_argument("--port", type=int, default=8080, help="0 takes any free port")
    parser.add_argument("--cert", help="serve HTTPS with this certificate (PEM, the chain after it)")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    parser.add_argument("--offer", help="also serve this file, at /<its name> (the local authority's certificate)")
    parser.add_argument("--log-bytes", action="store_true", help="print a line for every answer")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: {args.folder} holds no index.html; run scripts/web first")
    if bool(args.cert) != bool(args.key):
        sys.exit("serve: --cert and --key go together")
    Handler.log_bytes = args.log_bytes
    if args.offer and not os.path.isfile(args.offer):
        sys.exit(f"serve: there is no {args.offer} to offer")
    Handler.offered = args.offer
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as error:
        sys.exit(f"serve: cannot listen on {args.host}:{args.port} ({error.strerror})")
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            context.load_cert_chain(args.cert, args.key)
        except (OSError, ssl.SSLError) as error:
            sys.exit(f"serve: cannot use the certificate {args.cert} ({error})")
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    shown = socket.gethostname() if args.host == "0.0.0.0" else args.host
    port = server.server_address[1]
    print(f"serve: Stack Run at {scheme}://{shown}:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
