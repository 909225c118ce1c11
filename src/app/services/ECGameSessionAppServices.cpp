/*
 * Takes the default device facts first, then overwrites four of them with the application's own
 * values.
 */
#include "app/services/ECGameSessionAppServices.h"

#include "app/services/ECGameUtility.h"
#include "app/services/PlatformConfig.h"

ECDeviceFacts ECGameSessionAppServices::DeviceFacts() const {
    ECDeviceFacts facts = ECGameSessionDefaultServices::DeviceFacts();
    facts.sdk_device_id = ECGameUtility::GetDeviceID();
    facts.mac = ECGameUtility::GetMacAddress();
    // Without a platform name the default one stays.
    facts.platform = PlatformConfig::GetPlatForm().value_or(facts.platform);
    facts.device_type = ECGameUtility::DeviceType();
    return facts;
}
