#include "test_database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <ibase.h>

#include <memory>

namespace {

QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    const ISC_STATUS *vector = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(QStringLiteral(" - "));
}

bool failed(const ISC_STATUS *status, QString *error)
{
    if (status[0] == 1 && status[1] != 0) {
        if (error)
            *error = statusText(status);
        return true;
    }
    return false;
}

QTemporaryDir &processRoot()
{
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kd-test-XXXXXX"));
    return root;
}

// The embedded engine reads its lock and temporary folders once, on first use, so they
// are pointed into the process-wide folder before fbclient does anything.
void prepareEnvironment()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString root = processRoot().path();
    QDir().mkpath(root + QStringLiteral("/lock"));
    QDir().mkpath(root + QStringLiteral("/tmp"));
    QDir().mkpath(root + QStringLiteral("/db"));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(root + QStringLiteral("/lock")));
    qputenv("FIREBIRD_TMP", QFile::encodeName(root + QStringLiteral("/tmp")));
}

// A database parameter block with user name and password.
QByteArray makeDpb(const QString &user, const QString &password)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto add = [&dpb](char tag, const QByteArray &value) {
        dpb.append(tag);
        dpb.append(char(value.size()));
        dpb.append(value);
    };
    add(char(isc_dpb_user_name), user.toUtf8());
    if (!password.isEmpty())
        add(char(isc_dpb_password), password.toUtf8());
    add(char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8"));
    return dpb;
}

class TAttachment
{
public:
    TAttachment(const TTestDatabase &db, QString *error)
    {
        const QByteArray name = db.attachString().toUtf8();
        const QByteArray dpb = makeDpb(db.userName(), db.password());
        if (isc_attach_database(mStatus, 0, name.constData(), &mHandle, short(dpb.size()), dpb.constData()))
            failed(mStatus, error);
    }
    ~TAttachment()
    {
        if (mHandle)
            isc_detach_database(mStatus, &mHandle);
    }
    bool isValid() const { return mHandle != 0; }
    isc_db_handle *handle() { return &mHandle; }

private:
    ISC_STATUS_ARRAY mStatus = {};
    isc_db_handle mHandle = 0;
};

QVariant columnValue(const XSQLVAR &var)
{
    if ((var.sqltype & 1) && *var.sqlind == -1)
        return QVariant();
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return int(*reinterpret_cast<const ISC_SHORT *>(var.sqldata));
    case SQL_LONG:
        return int(*reinterpret_cast<const ISC_LONG *>(var.sqldata));
    case SQL_INT64:
        return qlonglong(*reinterpret_cast<const ISC_INT64 *>(var.sqldata));
    case SQL_DOUBLE:
        return *reinterpret_cast<const double *>(var.sqldata);
    case SQL_FLOAT:
        return double(*reinterpret_cast<const float *>(var.sqldata));
    case SQL_TEXT:
        return QString::fromUtf8(var.sqldata, var.sqllen).trimmed();
    case SQL_VARYING: {
        const auto length = *reinterpret_cast<const ISC_USHORT *>(var.sqldata);
        return QString::fromUtf8(var.sqldata + sizeof(ISC_USHORT), length);
    }
    default:
        return QVariant();
    }
}

} // namespace

TTestDatabase::TTestDatabase(Mode mode, const QString &baseName, const QString &folder)
    : mMode(mode)
{
    prepareEnvironment();
    const QString name = (baseName.isEmpty() ? QStringLiteral("test") : baseName) + QLatin1Char('-')
        + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".fdb");
    if (mode == Server) {
        if (!serverAvailable()) {
            mError = serverUnavailableReason();
            return;
        }
        mFilePath = qEnvironmentVariable("KD_TEST_FB_DIR") + QLatin1Char('/') + name;
    } else {
        mFilePath = (folder.isEmpty() ? processRoot().path() + QStringLiteral("/db") : folder) + QLatin1Char('/') + name;
    }

    QString sql = QStringLiteral("CREATE DATABASE '%1' USER '%2'").arg(attachString(), userName());
    if (!password().isEmpty())
        sql += QStringLiteral(" PASSWORD '%1'").arg(password());
    sql += QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8");
    const QByteArray statement = sql.toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, statement.constData(), SQL_DIALECT_V6, nullptr)) {
        failed(status, &mError);
        return;
    }
    isc_detach_database(status, &db);
    mValid = true;
}

TTestDatabase::~TTestDatabase()
{
    if (!mValid)
        return;
    QString error;
    {
        TAttachment attachment(*this, &error);
        if (attachment.isValid()) {
            ISC_STATUS_ARRAY status = {};
            if (isc_drop_database(status, attachment.handle()) == 0)
                *attachment.handle() = 0;
        }
    }
    if (mMode == Embedded)
        QFile::remove(mFilePath);
}

QString TTestDatabase::attachString() const
{
    if (mMode == Server)
        return QStringLiteral("%1/%2:%3").arg(hostName()).arg(port()).arg(mFilePath);
    return mFilePath;
}

bool TTestDatabase::execute(const QString &sql, QString *error)
{
    TAttachment attachment(*this, error);
    if (!attachment.isValid())
        return false;
    ISC_STATUS_ARRAY status = {};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, attachment.handle(), 0, nullptr))
        return !failed(status, error);
    const QByteArray statement = sql.toUtf8();
    if (isc_dsql_execute_immediate(status, attachment.handle(), &tr, 0, statement.constData(), SQL_DIALECT_V6, nullptr)) {
        failed(status, error);
        ISC_STATUS_ARRAY ignored = {};
        isc_rollback_transaction(ignored, &tr);
        return false;
    }
    if (isc_commit_transaction(status, &tr)) {
        failed(status, error);
        ISC_STATUS_ARRAY ignored = {};
        isc_rollback_transaction(ignored, &tr);
        return false;
    }
    return true;
}

QString TTestDatabase::hostName() const
{
    return mMode == Server ? qEnvironmentVariable("KD_TEST_FB_HOST") : QString();
}

QString TTestDatabase::password() const
{
    return mMode == Server ? qEnvironmentVariable("KD_TEST_FB_PASSWORD") : QString();
}

int TTestDatabase::port() const
{
    return mMode == Server ? qEnvironmentVariableIntValue("KD_TEST_FB_PORT") : -1;
}

QVariant TTestDatabase::selectValue(const QString &sql, QString *error)
{
    TAttachment attachment(*this, error);
    if (!attachment.isValid())
        return QVariant();
    ISC_STATUS_ARRAY status = {};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, attachment.handle(), 0, nullptr)) {
        failed(status, error);
        return QVariant();
    }
    auto rollback = qScopeGuard([&tr] {
        ISC_STATUS_ARRAY ignored = {};
        if (tr)
            isc_rollback_transaction(ignored, &tr);
    });

    isc_stmt_handle stmt = 0;
    if (isc_dsql_allocate_statement(status, attachment.handle(), &stmt)) {
        failed(status, error);
        return QVariant();
    }
    auto freeStatement = qScopeGuard([&stmt] {
        ISC_STATUS_ARRAY ignored = {};
        isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
    });

    std::unique_ptr<char[]> sqldaBuffer(new char[XSQLDA_LENGTH(1)]());
    auto *sqlda = reinterpret_cast<XSQLDA *>(sqldaBuffer.get());
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = 1;
    const QByteArray statement = sql.toUtf8();
    if (isc_dsql_prepare(status, &tr, &stmt, 0, statement.constData(), SQL_DIALECT_V6, sqlda)) {
        failed(status, error);
        return QVariant();
    }
    if (sqlda->sqld < 1) {
        if (error)
            *error = QStringLiteral("statement returns no columns");
        return QVariant();
    }
    XSQLVAR &var = sqlda->sqlvar[0];
    QByteArray data(var.sqllen + int(sizeof(ISC_USHORT)) + 8, '\0');
    short indicator = 0;
    var.sqldata = data.data();
    var.sqlind = &indicator;
    if (isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, nullptr)) {
        failed(status, error);
        return QVariant();
    }
    const ISC_STATUS fetched = isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, sqlda);
    if (fetched == 100)
        return QVariant();
    if (fetched != 0) {
        failed(status, error);
        return QVariant();
    }
    return columnValue(var);
}

bool TTestDatabase::serverAvailable()
{
    return !qEnvironmentVariableIsEmpty("KD_TEST_FB_HOST") && qEnvironmentVariableIntValue("KD_TEST_FB_PORT") > 0
        && !qEnvironmentVariableIsEmpty("KD_TEST_FB_PASSWORD") && !qEnvironmentVariableIsEmpty("KD_TEST_FB_DIR");
}

QString TTestDatabase::serverUnavailableReason()
{
    return QStringLiteral("The Firebird test server is not running (tools/test starts it and sets KD_TEST_FB_*)");
}

QString TTestDatabase::temporaryRoot()
{
    prepareEnvironment();
    return processRoot().path();
}
