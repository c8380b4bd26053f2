/*
 * Runs the engine as a child process and reports its one end. Start sets the program, the working
 * folder, the environment and a hook that runs in the child, then starts it. A failed start and a
 * finish both go through Finish, which done_ lets act once per start; it adds the last standard
 * error and calls the callback. Cancel marks the run, so either way of ending is reported as
 * Cancelled.
 */
#include "frontend/shell/run/enginerunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <unistd.h>

#include "common/runfiles.h"
#include "common/runlock.h"

namespace kalvano::shell {

EngineRunner::EngineRunner(QObject* parent) : QObject(parent), process_(new QProcess(this)) {
  connect(process_, &QProcess::readyReadStandardError, this, &EngineRunner::KeepStandardError);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Other errors, a crash among them, are followed by finished, which reports them.
    if (error != QProcess::FailedToStart) return;
    EngineEnd end;
    end.kind = cancelled_ ? EngineEnd::Kind::Cancelled : EngineEnd::Kind::NotStarted;
    end.reason = program_ + ": " + process_->errorString().toLocal8Bit().toStdString();
    Finish(end);
  });
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    EngineEnd end;
    if (cancelled_) {
      end.kind = EngineEnd::Kind::Cancelled;
    } else if (status == QProcess::CrashExit) {
      end.kind = EngineEnd::Kind::Crashed;
      end.signal = exitCode;  // the signal that ended it
    } else {
      end.kind = EngineEnd::Kind::Exited;
      end.status = exitCode;
    }
    Finish(end);
  });
}

EngineRunner::~EngineRunner() {
  if (process_->state() != QProcess::NotRunning) {
    // done_ is set before the kill, so the finished signal it causes does not reach onEnded_
    // during destruction.
    done_ = true;
    process_->kill();
    process_->waitForFinished(3000);
  }
}

void EngineRunner::Start(const std::string& appDir, const runlock::Lock& lock) {
  program_ = appDir + "/" + std::string(files::kEngineProgram);
  cancelled_ = false;
  // done_ starts true, so Finish does nothing before the first start; it is cleared for each
  // start.
  done_ = false;
  standardError_.clear();
  process_->setProgram(QString::fromLocal8Bit(program_));
  process_->setArguments({});
  process_->setWorkingDirectory(QString::fromLocal8Bit(appDir + "/" + std::string(files::kTempDir)));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A hand-over value in the front-end's own environment is removed, so the engine sees one only
  // when this lock gives one.
  environment.remove(runlock::kHandOverVariable);
  const std::string handOver = lock.HandOver();
  if (!handOver.empty()) environment.insert(runlock::kHandOverVariable, QString::fromStdString(handOver));
  process_->setProcessEnvironment(environment);
  // In the child, between fork and exec: only calls that are safe there.
  const pid_t frontEnd = ::getpid();
  // Descriptors are passed only with a hand-over value, and -1 otherwise.
  const int lockFd = handOver.empty() ? -1 : lock.File();
  const int folderFd = handOver.empty() ? -1 : lock.Folder();
  // The engine ends with its front-end; the run folder's locks pass to it, while the front-end's
  // descriptors stay closed on exec, so that no other program it starts holds them.
  process_->setChildProcessModifier(
      [frontEnd, lockFd, folderFd] { runlock::InheritRunInChild(frontEnd, lockFd, folderFd); });
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  // Standard output goes to the null device, so standard error is the only channel read.
  process_->setReadChannel(QProcess::StandardError);
  process_->start(QIODevice::ReadOnly);
}

void EngineRunner::KeepStandardError() {
  standardError_ += process_->readAllStandardError().toStdString();
  // Example with the 4096 limit: 5000 bytes keep the last 4096, then the partial first line up to
  // its newline is dropped; with no newline in them, the 4096 bytes stay.
  if (standardError_.size() > kStandardErrorKept) {
    // The last whole lines.
    standardError_.erase(0, standardError_.size() - kStandardErrorKept);
    const std::size_t lineEnd = standardError_.find('\n');
    if (lineEnd != std::string::npos) standardError_.erase(0, lineEnd + 1);
  }
}

bool EngineRunner::IsEngineRunning() const { return process_->state() != QProcess::NotRunning; }

void EngineRunner::Cancel() {
  if (!IsEngineRunning()) return;
  cancelled_ = true;
  // terminate sends SIGTERM; an engine still running after kKillGraceMs gets SIGKILL through kill.
  process_->terminate();
  QTimer::singleShot(kKillGraceMs, this, [this] {
    if (IsEngineRunning()) process_->kill();
  });
}

void EngineRunner::Finish(EngineEnd end) {
  if (done_) return;
  done_ = true;
  // A last read picks up standard error not yet delivered through readyRead.
  KeepStandardError();
  end.standardError = standardError_;
  if (onEnded_) onEnded_(end);
}

}  // namespace kalvano::shell
