#pragma once

#include <memory>

class Command;
class ConnectionData;
class InterfaceParameters;
class Worker;
class WorkerThread;

// Transport parameters for a stored connection; none for an interface type other than
// network (0) or serial (1).
std::unique_ptr<InterfaceParameters> CreateParameters(const ConnectionData &connection);

// A worker carrying the command's frame (built here on first use) over those parameters;
// none for parameters of an unknown type.
std::unique_ptr<Worker> CreateWorker(Command *command, const InterfaceParameters &parameters);

// A runnable for that worker, to be handed to the pool with WorkerThread::Start; it deletes
// itself on this thread after its end was delivered. None when no worker can be made. The
// parameters are consumed.
WorkerThread *CreateWorkerThread(Command *command, std::unique_ptr<InterfaceParameters> parameters);
