/*
 * Holds only compile-time constants, with no state and no functions, so it can be included
 * anywhere.
 */
#pragma once
// The cloud storage client's small vocabulary: request methods, its own result codes, the slice sizes,
// the default header values and the form-field and header names.

#include <cstdint>

namespace Harnfeld::JubApi::Common {

enum class HttpMethod : int32_t { Get = 0, Post = 1 };

struct ERRORCode {
    static constexpr int32_t ERROR_CODE_FILE_NOT_EXIST = -1;
    static constexpr int32_t ERROR_CODE_NETWORK_ERROR = -2;
    static constexpr int32_t ERROR_CODE_PARAMETER_ERROE = -3;
};

// Byte counts in binary units: 64K is 64 * 1024 = 65536 and 3M is 3 * 1024 * 1024 = 3145728. The
// smallest and the largest equal the bounds that JubCloud::ReadSliceInitAnswer accepts for a slice
// size.
struct SLICE_SIZE {
    static constexpr int32_t SLIZE_SIZE_64K = 65536;
    static constexpr int32_t SLIZE_SIZE_512K = 524288;
    static constexpr int32_t SLIZE_SIZE_1M = 1048576;
    static constexpr int32_t SLIZE_SIZE_2M = 2097152;
    static constexpr int32_t SLIZE_SIZE_3M = 3145728;
};

struct JubDefaultValue {
    static constexpr const char* USER_AGENT_VERSION = "jub-vexmoor-sdk-v4.2";
    static constexpr const char* ACCEPT = "*/*";
};

// These texts are names used in requests, so the mixed spelling (biz_attr beside insertOnly) has
// to stay exactly as it is.
struct JubParameters {
    static constexpr const char* PARA_OP = "op";
    static constexpr const char* PARA_BIZ_ATTR = "biz_attr";
    static constexpr const char* PARA_INSERT_ONLY = "insertOnly";
    static constexpr const char* PARA_SESSION = "session";
    static constexpr const char* PARA_NUM = "num";
    static constexpr const char* PARA_CONTEXT = "context";
    static constexpr const char* PARA_LIST_FLAG = "list_flag";
    static constexpr const char* PARA_PREFIX = "prefix";
    static constexpr const char* PARA_SLICE_SIZE = "slice_size";
    static constexpr const char* Authorization = "Authorization";
};

}  // namespace Harnfeld::JubApi::Common
