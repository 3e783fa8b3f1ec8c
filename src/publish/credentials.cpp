/*
 * Implements the keyring-backed credentials over QtKeychain. Each call builds a read, write or
 * delete job under one fixed service name, with the account as the entry's key, and runs it to its
 * end in a local event loop. A failed read or write becomes a German message kept for error();
 * forget leaves that message as it was.
 */
#include "publish/credentials.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace publish {

namespace {

const QString service = QStringLiteral("Vindrella");

// Runs a keyring job to its end (the keyring answers by signal).
void runJob(QKeychain::Job& job, const QString& account) {
    // The job lives on the caller's stack and its result is read after finished, so the keyring
    // library must not delete it.
    job.setAutoDelete(false);
    job.setKey(account);
    QEventLoop loop;
    // The loop blocks the caller until the job's finished signal quits it.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

QString keyringFailure(const QKeychain::Job& job) {
    return QStringLiteral("Der Schlüsselbund des Desktops ist nicht zu erreichen (%1).")
        .arg(job.errorString());
}

} // namespace

std::optional<QString> KeyringCredentials::secret(const QString& account) {
    QKeychain::ReadPasswordJob job(service);
    runJob(job, account);
    // Cleared only after the job ran, so error() speaks of this read alone.
    error_.clear();
    if (job.error() == QKeychain::NoError)
        return job.textData();
    // A missing entry is no fault: the caller gets no secret and error() stays empty.
    if (job.error() != QKeychain::EntryNotFound)
        error_ = keyringFailure(job);
    return std::nullopt;
}

QString KeyringCredentials::remember(const QString& account, const QString& secret) {
    QKeychain::WritePasswordJob job(service);
    job.setTextData(secret);
    runJob(job, account);
    error_ = job.error() == QKeychain::NoError ? QString() : keyringFailure(job);
    return error_;
}

void KeyringCredentials::forget(const QString& account) {
    QKeychain::DeletePasswordJob job(service);
    runJob(job, account);
}

} // namespace publish
