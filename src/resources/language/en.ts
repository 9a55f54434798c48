<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainControl</name>
    <message>
        <source>设备未连接</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>模式加载</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>错误提示</source>
        <translation>error</translation>
    </message>
    <message>
        <source>错误文本</source>
        <translation>error</translation>
    </message>
    <message>
        <source>此功能在联机状态下才可使用！</source>
        <translation>This function is available in the connection state!</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>音乐</source>
        <translation>MUS</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>EFF</translation>
    </message>
    <message>
        <source>主输出</source>
        <translation>MAIN</translation>
    </message>
    <message>
        <source>中置</source>
        <translation>CEN</translation>
    </message>
    <message>
        <source>环绕</source>
        <translation>SUR</translation>
    </message>
    <message>
        <source>超低音</source>
        <translation>SUB</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>
你确定要退出系统？
</source>
        <translation>
Whether to exit the program ?
</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>音乐</source>
        <translation>MUS</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>EFF</translation>
    </message>
    <message>
        <source>主输出</source>
        <translation>MAIN</translation>
    </message>
    <message>
        <source>超低音</source>
        <translation>SUB</translation>
    </message>
    <message>
        <source>错误提示</source>
        <translation>error</translation>
    </message>
    <message>
        <source>错误文本</source>
        <translation>error</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>设备未连接</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>请稍后....</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>设备已断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>连接完成！</source>
        <translation>Connection Complete!</translation>
    </message>
    <message>
        <source>     设备连接完成！</source>
        <translation>     Device connection complete!</translation>
    </message>
    <message>
        <source>调用完成!</source>
        <translation>Call completed!</translation>
    </message>
    <message>
        <source>设备没反应了！</source>
        <translation>Device no response!</translation>
    </message>
    <message>
        <source>请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！</source>
        <translation>Please check the device status and whether the USB interface is loose!</translation>
    </message>
    <message>
        <source>连接设备失败！</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！</source>
        <translation>Please check whether usb connections on your computer are functioning correctly!</translation>
    </message>
    <message>
        <source>连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！</source>
        <translation>Please check whether network connections on your computer are functioning correctly!</translation>
    </message>
    <message>
        <source>请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！</source>
        <translation>Please check the network status and device status!</translation>
    </message>
    <message>
        <source>USB接口已断开！</source>
        <translation>USB Connection Error!</translation>
    </message>
    <message>
        <source>话筒</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>声卡</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>模式加载</source>
        <translation>Load Mode</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>OTG</translation>
    </message>
    <message>
        <source> 保存数据到电脑</source>
        <translation> Save To PC</translation>
    </message>
    <message>
        <source> 导入数据到DSP</source>
        <translation> Recall From DSP</translation>
    </message>
    <message>
        <source> 系统设置</source>
        <translation> System Set</translation>
    </message>
    <message>
        <source> 存储到设备</source>
        <translation> Storage to device</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Data</translation>
    </message>
    <message>
        <source>数据保存中，出现未知错误!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>数据保存完成</source>
        <translation>Data saving completed</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>数据错误，请核对数据!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>从电脑调用</source>
        <translation>Recall From PC</translation>
    </message>
    <message>
        <source>参数导入完成！</source>
        <translation>Parameter import complete!</translation>
    </message>
    <message>
        <source>输入无效值！</source>
        <translation>Invalid value entered!</translation>
    </message>
</context>
</TS>
