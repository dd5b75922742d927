/*
 * Echoes WebSocket messages over TLS with a certificate made in memory. The constructor loads
 * certificate and key into the TLS context and sets the ready flag only after the context took
 * both and the certificate file could be opened. A socket accepted later becomes a Session, which
 * goes through the TLS handshake, the WebSocket handshake and then a loop of read and write.
 */
#include "support/TlsEchoServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cstdio>

namespace harness {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct TlsEchoServer::Impl {
    asio::ssl::context ctx{asio::ssl::context::tls_server};
};

namespace {

// Takes the writer as a function over void*, so one routine serves both certificate and key. The
// text is copied before BIO_free because `data` points into memory the BIO owns.
std::string toPem(int (*write)(BIO*, void*), void* object) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
}

int writeCert(BIO* bio, void* x) { return PEM_write_bio_X509(bio, static_cast<X509*>(x)); }
int writeKey(BIO* bio, void* k) {
    return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr, nullptr);
}

bool makeCertificate(std::string& certPem, std::string& keyPem) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) return false;
    // Versions count from zero, so 2 means X.509 v3, the first that allows the extensions added
    // below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from 3600 s before now, so a clock slightly behind still accepts it, until 86400 s
    // (one day) after.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    certPem = toPem(writeCert, cert);
    keyPem = toPem(writeKey, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Must be owned by a shared_ptr before start(). Each handler holds `me`, so the pending operation
// keeps the session alive; a handler that sees an error starts nothing new, and the session goes
// with its last reference.
struct Session : std::enable_shared_from_this<Session> {
    Session(tcp::socket socket, asio::ssl::context& ctx) : ws(std::move(socket), ctx) {}
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;
    beast::flat_buffer buffer;

    void start() {
        auto me = shared_from_this();
        ws.next_layer().async_handshake(asio::ssl::stream_base::server, [me](beast::error_code ec) {
            if (ec) return;
            me->ws.async_accept([me](beast::error_code ec2) {
                if (!ec2) me->read();
            });
        });
    }
    void read() {
        auto me = shared_from_this();
        ws.async_read(buffer, [me](beast::error_code ec, size_t) {
            if (ec) return;
            me->ws.text(me->ws.got_text());
            me->ws.async_write(me->buffer.data(), [me](beast::error_code ec2, size_t) {
                if (ec2) return;
                // Reads append to the buffer, so without this the next echo would repeat the
                // earlier messages.
                me->buffer.consume(me->buffer.size());
                me->read();
            });
        });
    }
};

}  // namespace

TlsEchoServer::TlsEchoServer(const std::string& certificateFile) : _impl(std::make_unique<Impl>()) {
    std::string certPem, keyPem;
    if (!makeCertificate(certPem, keyPem)) return;
    beast::error_code ec;
    _impl->ctx.use_certificate_chain(asio::buffer(certPem), ec);
    if (!ec) _impl->ctx.use_private_key(asio::buffer(keyPem), asio::ssl::context::pem, ec);
    if (ec) return;
    if (FILE* f = std::fopen(certificateFile.c_str(), "w")) {
        std::fwrite(certPem.data(), 1, certPem.size(), f);
        std::fclose(f);
        _ready = true;
    }
}

// Stops here, not only in the base: the listener's thread may call onSocket, which needs this
// class and _impl intact.
TlsEchoServer::~TlsEchoServer() { stop(); }

void TlsEchoServer::onSocket(tcp::socket socket) {
    std::make_shared<Session>(std::move(socket), _impl->ctx)->start();
}

}  // namespace harness
