#include "connectionlisters.h"

#include "communication/networkcardlist.h"
#include "communication/serialportlist.h"

ConnectionListers ConnectionListers::System()
{
    return {ListNetworkCards, nullptr, SerialPortProbing::System()};
}
